import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quelmar

// The only confirmation dialog, titled "ยืนยัน". Taps outside are ignored; Escape closes it.
// Closed in any way but "ใช่" it answers no. It takes the keys while open, with the safe
// answer "ไม่ใช่" focused, and gives the focus back when it closes.
Dialog {
    id: dialog
    objectName: "customConfirmDialog"

    property color accent: AppTokens.ink
    property string iconName: "help"
    property string message
    property DialogResult channel
    property bool answeredYes: false

    modal: true
    closePolicy: Popup.CloseOnEscape
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 48 : 360, 400)
    padding: 24

    PopupFocus { popup: dialog; initialFocus: noButton }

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
            text: "ยืนยัน"
            font: AppTokens.body
            color: AppTokens.ink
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
        Row {
            anchors.centerIn: parent
            anchors.verticalCenterOffset: -8
            spacing: 16
            CustomButton {
                id: noButton
                objectName: "noButton"
                width: 100
                text: "ไม่ใช่"
                fill: dialog.Material.primary
                onClicked: dialog.close()
            }
            CustomButton {
                objectName: "yesButton"
                width: 100
                text: "ใช่"
                fill: dialog.accent
                onClicked: {
                    dialog.answeredYes = true
                    dialog.close()
                }
            }
        }
    }

    onClosed: if (channel) channel.finish(answeredYes)
}
