import QtQuick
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
}
