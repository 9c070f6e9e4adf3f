import QtQuick
import QtQuick.Controls
import Quelmar

// The list of a list page: at most `maxWidth` wide and centred, pull-to-refresh on the list
// and on its empty view, and the empty state when there is nothing to show and no load runs.
Item {
    id: frame

    property alias model: list.model
    property alias delegate: list.delegate
    property alias list: list
    property alias header: list.header
    property bool loading: false
    property real maxWidth: 620
    property real spacing: 12
    property string emptyIcon: "description"
    property color emptyIconColor: AppTokens.muted
    property bool emptyIconOutlined: false
    property string emptyText
    property string emptyHint
    signal refresh()

    readonly property real listWidth: Math.min(width, maxWidth)
    readonly property bool empty: list.count === 0

    ListView {
        id: list
        objectName: "list"
        anchors.horizontalCenter: parent.horizontalCenter
        width: frame.listWidth
        height: parent.height
        visible: !frame.empty
        clip: true
        spacing: frame.spacing
        topMargin: 16
        bottomMargin: 16
        cacheBuffer: 400
        boundsBehavior: Flickable.DragOverBounds
    }

    Flickable {
        id: emptyView
        objectName: "emptyView"
        anchors.fill: parent
        visible: frame.empty && !frame.loading
        contentHeight: height + 1
        boundsBehavior: Flickable.DragOverBounds
        EmptyState {
            width: emptyView.width
            icon: frame.emptyIcon
            iconColor: frame.emptyIconColor
            iconOutlined: frame.emptyIconOutlined
            text: frame.emptyText
            hint: frame.emptyHint
        }
    }

    PullToRefresh {
        flickable: frame.empty ? emptyView : list
        loading: frame.loading
        onRefresh: frame.refresh()
    }
}
