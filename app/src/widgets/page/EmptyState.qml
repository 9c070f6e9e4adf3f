import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quelmar

// What a list page shows with nothing to list: an icon, a line and an optional hint, centred
// in a column 100 below the top.
ColumnLayout {
    id: empty
    objectName: "emptyState"
    property string icon: "description"
    property color iconColor: AppTokens.muted
    property bool iconOutlined: false
    property string text
    property string hint
    // An optional outlined button under the texts ("ลองใหม่").
    property string actionText
    property string actionIcon
    signal action()
    spacing: 0
    Item { implicitHeight: 100 }
    MaterialIcon {
        Layout.alignment: Qt.AlignHCenter
        name: empty.icon
        outlined: empty.iconOutlined
        size: 56
        color: empty.iconColor
    }
    Item { implicitHeight: 16 }
    Text {
        objectName: "emptyText"
        Layout.fillWidth: true
        Layout.leftMargin: 24
        Layout.rightMargin: 24
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: empty.text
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
        text: empty.hint
        font: AppTokens.caption
        color: AppTokens.muted
    }
    Button {
        objectName: "emptyAction"
        visible: empty.actionText !== ""
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: 16
        flat: true
        leftPadding: 16
        rightPadding: 16
        background: Rectangle {
            implicitHeight: 40
            radius: 20
            color: parent.down ? "#14292928" : "transparent"
            border.width: 1
            border.color: AppTokens.border
        }
        contentItem: Row {
            spacing: 6
            MaterialIcon {
                anchors.verticalCenter: parent.verticalCenter
                visible: empty.actionIcon !== ""
                name: empty.actionIcon
                size: 18
                color: AppTokens.ink
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: empty.actionText
                font: AppTokens.body
                color: AppTokens.ink
            }
        }
        onClicked: empty.action()
    }
}
