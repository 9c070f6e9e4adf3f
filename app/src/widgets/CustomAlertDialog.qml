import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quelmar

// The only message dialog: icon and title, a scrollable message, one "ตกลง" button.
// A tap outside or Escape closes it like the button does. It takes the keys while open, with
// "ตกลง" focused, and gives the focus back when it closes.
Dialog {
    id: dialog
    objectName: "customAlertDialog"

    property color accent: AppTokens.ink
    property string iconName: "info"
    property string message
    // Not the Dialog's own `title`: the style's hidden header would still read it as markup.
    property string heading
    property DialogResult channel

    modal: true
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 48 : 360, 400)
    padding: 24

    PopupFocus { popup: dialog; initialFocus: okButton }

    background: Rectangle {
        color: "white"
        radius: AppTokens.borderRadius
    }

    header: RowLayout {
        spacing: 8
        MaterialIcon {
            Layout.leftMargin: 24
            Layout.topMargin: 24
            name: dialog.iconName
            size: 36
            color: dialog.accent
        }
        AppText {
            Layout.topMargin: 24
            Layout.rightMargin: 24
            Layout.fillWidth: true
            text: dialog.heading
            font: AppTokens.body
            color: AppTokens.ink
            wrapMode: Text.Wrap
        }
    }

    contentItem: ScrollView {
        id: scroll
        implicitHeight: Math.min(messageText.implicitHeight, 320)
        clip: true
        contentWidth: availableWidth
        AppText {
            id: messageText
            objectName: "dialogMessage"
            width: scroll.availableWidth
            text: dialog.message
            font: AppTokens.body
            color: AppTokens.ink
            wrapMode: Text.Wrap
        }
    }

    footer: Item {
        implicitHeight: 64
        CustomButton {
            id: okButton
            objectName: "okButton"
            anchors.centerIn: parent
            anchors.verticalCenterOffset: -8
            width: 70
            text: "ตกลง"
            fill: dialog.accent
            onClicked: dialog.close()
        }
    }

    onClosed: if (channel) channel.finish(true)
}
