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
    // The colour behind the card where that is one colour. The shadow's layers are then opaque,
    // each in the colour the translucent layers give together over it: the software renderer
    // fills an opaque rectangle at once, but hands a translucent one taller than a few dozen
    // lines to other threads in pieces, on every frame, which a card as tall as a long list pays for.
    property color backdrop: "transparent"
    default property alias content: surface.data

    readonly property real _layerAlpha: (10 / 255) * 0.45
    readonly property bool _opaqueLayers: backdrop.a >= 1 && color.a >= 1

    // Under an opaque surface only the part of a layer around the card is ever seen: there each
    // layer is a ring reaching 2 px under the surface's edge, so the hidden inside of five
    // card-sized layers is not blended on every redraw. The layers grow with their index and
    // share one hole, so a point outside the hole lies under the layers from the smallest that
    // holds it on; opaque layers, the smallest on top, each in the colour of that many, draw the same.
    Repeater {
        model: 5
        Rectangle {
            readonly property real spread: card.shadowBlur / 2 * (index + 1) / 5
            readonly property bool ring: card.color.a >= 1
            readonly property real shade: Math.pow(1 - card._layerAlpha, 5 - index)
            readonly property color layerColor: card._opaqueLayers
                                                ? Qt.rgba(card.backdrop.r * shade, card.backdrop.g * shade, card.backdrop.b * shade, 1)
                                                : "black"
            z: -1 - index
            x: -spread
            y: card.shadowOffsetY - spread
            width: card.width + 2 * spread
            height: card.height + 2 * spread
            radius: card.radius + spread
            color: ring ? "transparent" : layerColor
            border.color: layerColor
            border.width: ring ? spread + Math.abs(card.shadowOffsetY) + 2 : 0
            opacity: card._opaqueLayers ? 1 : card._layerAlpha
        }
    }

    Rectangle {
        id: surface
        anchors.fill: parent
        radius: card.radius
        color: card.color
    }
}
