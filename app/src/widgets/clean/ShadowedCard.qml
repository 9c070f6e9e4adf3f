import QtQuick
import Quelmar

// A white card with radius AppTokens.borderRadius over a soft shadow of black at alpha 10.
// The shadow is layered rectangles, so it draws without shader effects (software backend).
Item {
    id: card

    property real radius: AppTokens.borderRadius
    property color color: "white"
    // cardDecoration by default; list cards use offset 2 and blur 6.
    property real shadowOffsetY: AppTokens.cardShadowOffsetY
    property real shadowBlur: AppTokens.cardShadowBlur
    default property alias content: surface.data

    // Under an opaque surface only the part of a layer around the card is ever seen: there each
    // layer is a ring reaching 2 px under the surface's edge, so the hidden inside of five
    // card-sized layers is not blended on every redraw.
    Repeater {
        model: 5
        Rectangle {
            readonly property real spread: card.shadowBlur / 2 * (index + 1) / 5
            readonly property bool ring: card.color.a >= 1
            x: -spread
            y: card.shadowOffsetY - spread
            width: card.width + 2 * spread
            height: card.height + 2 * spread
            radius: card.radius + spread
            color: ring ? "transparent" : "black"
            border.color: "black"
            border.width: ring ? spread + Math.abs(card.shadowOffsetY) + 2 : 0
            opacity: (10 / 255) * 0.45
        }
    }

    Rectangle {
        id: surface
        anchors.fill: parent
        radius: card.radius
        color: card.color
    }
}
