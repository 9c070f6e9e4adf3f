import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quelmar

// The list of a count page: at most 620 wide and centred, pull-to-refresh on the list and on
// its empty view, and a blocking spinner while busy.
Item {
    id: frame

    property alias model: list.model
    property alias delegate: list.delegate
    property int count: 0
    property bool busy: false
    property string emptyIcon: "description"
    property color emptyIconColor: AppTokens.muted
    property string emptyText
    property string emptyHint
    signal refresh()

    readonly property real listWidth: Math.min(width, 620)

    ListView {
        id: list
        objectName: "countList"
        anchors.horizontalCenter: parent.horizontalCenter
        width: frame.listWidth
        height: parent.height
        visible: frame.count > 0
        clip: true
        spacing: 12
        topMargin: 16
        bottomMargin: 16
        cacheBuffer: 400
        boundsBehavior: Flickable.DragOverBounds

        // Pull to refresh: a drag past the top by more than 64 reloads.
        property bool pulled: false
        onContentYChanged: if (dragging && contentY < -topMargin - 64) pulled = true
        onDraggingChanged: {
            if (!dragging && pulled) {
                pulled = false
                frame.refresh()
            }
        }
    }

    Flickable {
        id: emptyView
        objectName: "emptyState"
        anchors.fill: parent
        visible: frame.count === 0 && !frame.busy
        contentHeight: height + 1
        boundsBehavior: Flickable.DragOverBounds
        property bool pulled: false
        onContentYChanged: if (dragging && contentY < -64) pulled = true
        onDraggingChanged: {
            if (!dragging && pulled) {
                pulled = false
                frame.refresh()
            }
        }
        ColumnLayout {
            width: emptyView.width
            spacing: 0
            Item { implicitHeight: 100 }
            MaterialIcon {
                Layout.alignment: Qt.AlignHCenter
                name: frame.emptyIcon
                size: 56
                color: frame.emptyIconColor
            }
            Item { implicitHeight: 16 }
            Text {
                objectName: "emptyText"
                Layout.fillWidth: true
                Layout.leftMargin: 24
                Layout.rightMargin: 24
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: frame.emptyText
                font: AppTokens.titleMd
                color: AppTokens.ink
            }
            Text {
                objectName: "emptyHint"
                visible: text !== ""
                Layout.fillWidth: true
                Layout.topMargin: 8
                Layout.leftMargin: 24
                Layout.rightMargin: 24
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: frame.emptyHint
                font: AppTokens.caption
                color: AppTokens.muted
            }
        }
    }
}
