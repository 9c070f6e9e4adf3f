import QtQuick
import QtQuick.Controls
import Quelmar

// "เปลี่ยนวิธีเชื่อมต่อ": back to the mode chooser after a confirmation.
KeyButton {
    id: button
    objectName: "changeModeButton"

    ringRadius: 8
    implicitWidth: label.implicitWidth + 24
    implicitHeight: 40
    text: "เปลี่ยนวิธีเชื่อมต่อ"

    ChangeModeButtonState {
        id: screenState
    }

    contentItem: AppText {
        id: label
        text: button.text
        font: AppTokens.body
        color: AppTokens.muted
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    background: Rectangle {
        radius: 8
        color: button.down ? "#14292928" : "transparent"
    }

    onClicked: screenState.press()
}
