import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quelmar

// Flat filled button: the given width, 40 high, radius 8, label in on-primary at 16.
KeyButton {
    id: button

    // Fill colour; the theme's primary when none is given.
    property color fill: Material.primary

    ringRadius: 8
    implicitWidth: 88
    implicitHeight: 40
    height: 40
    padding: 0
    font.family: AppTokens.fontFamily
    font.pixelSize: 16

    contentItem: AppText {
        text: button.text
        font: button.font
        color: "white"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    background: Rectangle {
        radius: 8
        color: button.down ? Qt.darker(button.fill, 1.25) : button.fill
        opacity: button.enabled ? 1 : 0.5
        Behavior on color {
            ColorAnimation { duration: 200 }
        }
    }
}
