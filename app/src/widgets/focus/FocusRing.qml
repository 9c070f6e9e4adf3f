import QtQuick
import Quelmar

// The keyboard focus ring: a line in the focus colour just outside the edge of the item it is
// put in, following its corners. Drawn only while `shown`.
Rectangle {
    id: ring
    objectName: "focusRing"
    property bool shown: false
    // The corner radius of the item the ring goes around.
    property real targetRadius: 0
    // AppTokens.focusRingOnDark on a dark ground.
    property color ringColor: AppTokens.focusRing

    anchors.fill: parent
    anchors.margins: -(AppTokens.focusRingGap + AppTokens.focusRingWidth)
    radius: targetRadius > 0 ? targetRadius + AppTokens.focusRingGap + AppTokens.focusRingWidth : 0
    color: "transparent"
    border.width: AppTokens.focusRingWidth
    border.color: ringColor
    visible: shown
    z: 1000
}
