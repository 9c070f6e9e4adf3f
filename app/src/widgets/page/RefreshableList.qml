import QtQuick
import QtQuick.Controls
import Quelmar

// The list of a list page: at most `maxWidth` wide and centred, pull-to-refresh on the list
// and on its empty view (also F5, Ctrl+R and the wheel past the top: PullToRefresh), and the
// empty state when there is nothing to show and no load runs. After a failed load (`loadFailed`)
// the empty state says so instead, so that it never reads as an empty answer; any of those ways
// loads again.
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
    property string emptyActionText
    property string emptyActionIcon
    property bool loadFailed: false
    property string failedText: "โหลดข้อมูลไม่สำเร็จ"
    property string failedIcon: "cloud_off"
    signal refresh()
    signal emptyAction()

    readonly property real listWidth: Math.min(width, maxWidth)
    // A row across the whole list leaves its scroll bar room (RowList.rowWidth), beyond the clear
    // margin it keeps itself (RowList.rowMargin).
    readonly property alias rowWidth: list.rowWidth
    property alias rowMargin: list.rowMargin
    readonly property bool empty: list.count === 0

    RowList {
        id: list
        objectName: "list"
        anchors.horizontalCenter: parent.horizontalCenter
        width: frame.listWidth
        height: parent.height
        visible: !frame.empty
        spacing: frame.spacing
        topMargin: 16
        bottomMargin: 16
        cacheBuffer: 400
        boundsBehavior: Flickable.DragOverBounds
        // Hidden while it sprang back from a pull, it would show again still pulled down.
        onVisibleChanged: if (visible) returnToBounds()
    }

    // Shown while there is nothing to show, also through a load: a view hidden as it springs back
    // from the pull that started the load stays pulled down, and a second pull would not take.
    Flickable {
        id: emptyView
        objectName: "emptyView"
        anchors.fill: parent
        visible: frame.empty
        contentHeight: height + 1
        boundsBehavior: Flickable.DragOverBounds
        onVisibleChanged: if (visible) returnToBounds()
        EmptyState {
            visible: !frame.loading
            width: emptyView.width
            icon: frame.loadFailed ? frame.failedIcon : frame.emptyIcon
            iconColor: frame.emptyIconColor
            iconOutlined: frame.emptyIconOutlined
            text: frame.loadFailed ? frame.failedText : frame.emptyText
            hint: frame.loadFailed ? "" : frame.emptyHint
            actionText: frame.emptyActionText
            actionIcon: frame.emptyActionIcon
            onAction: frame.emptyAction()
        }
    }

    PullToRefresh {
        flickable: frame.empty ? emptyView : list
        loading: frame.loading
        onRefresh: frame.refresh()
    }
}
