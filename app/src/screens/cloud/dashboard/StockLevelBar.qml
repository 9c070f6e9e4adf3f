import QtQuick
import Quelmar

// How far past its limit an item is: a rounded track in the colour at 12 %, filled from the
// left by the fraction, shaded from 65 % to the full colour.
Item {
    id: bar
    property real value: 0
    property color color: AppTokens.warning
    readonly property real fraction: Math.max(0, Math.min(1, value))
    implicitHeight: 7

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Qt.rgba(bar.color.r, bar.color.g, bar.color.b, 0.12)
    }
    Rectangle {
        objectName: "levelFill"
        visible: bar.fraction > 0
        width: parent.width * bar.fraction
        height: parent.height
        radius: height / 2
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Qt.rgba(bar.color.r, bar.color.g, bar.color.b, 0.65) }
            GradientStop { position: 1; color: bar.color }
        }
    }
}
