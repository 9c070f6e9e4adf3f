import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quelmar

// What a page shows with nothing to show: an icon, a line and an optional hint, centred. A
// list page has it in a column 100 below the top; a scanning page's empty card sets the icon in
// a round badge and its own gaps (see ScanPageFrame).
ColumnLayout {
    id: empty
    objectName: "emptyState"
    property string icon: "description"
    property color iconColor: AppTokens.muted
    property bool iconOutlined: false
    property int iconSize: 56
    // The diameter of a round badge behind the icon; 0 for the bare icon.
    property real badge: 0
    property color badgeColor: AppTokens.page
    property string text
    property string hint
    // An optional button under the texts: outlined ("ลองใหม่"), or filled with ink ("สแกนบาร์โค้ด").
    property string actionText
    property string actionIcon
    property bool actionFilled: false
    // The gaps: above the icon, under it, above the hint and above the button; the texts' side margins.
    property real topGap: 100
    property real iconGap: 16
    property real hintGap: 8
    property real actionGap: 16
    property real textMargin: 24
    // The names tests find the parts by.
    property string textName: "emptyText"
    property string hintName: "emptyHint"
    property string actionName: "emptyAction"
    signal action()
    spacing: 0
    Item { implicitHeight: empty.topGap; visible: empty.topGap > 0 }
    Rectangle {
        Layout.alignment: Qt.AlignHCenter
        implicitWidth: Math.max(empty.badge, glyph.implicitWidth)
        implicitHeight: Math.max(empty.badge, glyph.implicitHeight)
        radius: empty.badge / 2
        color: empty.badge > 0 ? empty.badgeColor : "transparent"
        MaterialIcon {
            id: glyph
            anchors.centerIn: parent
            name: empty.icon
            outlined: empty.iconOutlined
            size: empty.iconSize
            color: empty.iconColor
        }
    }
    AppText {
        objectName: empty.textName
        Layout.fillWidth: true
        Layout.topMargin: empty.iconGap
        Layout.leftMargin: empty.textMargin
        Layout.rightMargin: empty.textMargin
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: empty.text
        font: AppTokens.titleMd
        color: AppTokens.ink
    }
    AppText {
        objectName: empty.hintName
        visible: text !== ""
        Layout.fillWidth: true
        Layout.topMargin: empty.hintGap
        Layout.leftMargin: empty.textMargin
        Layout.rightMargin: empty.textMargin
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: empty.hint
        font: AppTokens.caption
        color: AppTokens.muted
    }
    KeyButton {
        objectName: empty.actionName
        visible: empty.actionText !== "" && !empty.actionFilled
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: empty.actionGap
        ringRadius: 20
        topInset: 6
        bottomInset: 6
        topPadding: 14
        bottomPadding: 14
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
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                text: empty.actionText
                font: AppTokens.body
                color: AppTokens.ink
            }
        }
        onClicked: empty.action()
    }
    KeyButton {
        objectName: empty.actionName
        visible: empty.actionText !== "" && empty.actionFilled
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: empty.actionGap
        implicitHeight: 44
        leftPadding: 20
        rightPadding: 20
        focusPolicy: Qt.TabFocus
        ringRadius: 12
        background: Rectangle { radius: 12; color: AppTokens.ink }
        contentItem: Row {
            spacing: 8
            MaterialIcon { anchors.verticalCenter: parent.verticalCenter; name: empty.actionIcon; size: 20; color: "white" }
            AppText { anchors.verticalCenter: parent.verticalCenter; text: empty.actionText; font: AppTokens.body; color: "white" }
        }
        onClicked: empty.action()
    }
}
