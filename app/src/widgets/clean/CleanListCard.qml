import QtQuick
import QtQuick.Controls.Material.impl
import Quelmar

// A white list card with an accent strip along its left edge; the whole card is one tap target.
Item {
    id: root

    property color accent: AppTokens.ink
    // Runs on a tap; without it the card takes no taps.
    property var action: null
    default property alias content: inner.data

    implicitWidth: 320
    implicitHeight: inner.height + 16 + 12 + 12

    ShadowedCard {
        id: card
        objectName: "cleanListCardSurface"
        x: AppTokens.listCardSideMargin
        y: 6
        width: root.width - 2 * AppTokens.listCardSideMargin
        height: root.height - 12
        shadowOffsetY: AppTokens.listCardShadowOffsetY
        shadowBlur: AppTokens.listCardShadowBlur

        Item {
            id: inner
            x: 21
            y: 16
            width: card.width - 21 - 16
            height: childrenRect.height
            onChildrenChanged: {
                for (let i = 0; i < children.length; ++i)
                    children[i].width = Qt.binding(() => inner.width)
            }
        }

        Ripple {
            anchors.fill: parent
            clipRadius: AppTokens.borderRadius
            pressed: tap.pressed
            anchor: tap
            active: tap.pressed
            color: Qt.rgba(0, 0, 0, 0.08)
        }

        MouseArea {
            id: tap
            objectName: "cleanListCardTap"
            anchors.fill: parent
            enabled: typeof root.action === "function"
            onClicked: root.action()
        }

        FocusStop {
            enabled: typeof root.action === "function"
            radius: AppTokens.borderRadius
            onActivated: root.action()
        }

        // The strip: a rounded rectangle cut to 5 wide, so it follows the card's corners.
        Item {
            objectName: "cleanListCardStrip"
            width: 5
            height: parent.height
            clip: true
            Rectangle {
                width: AppTokens.borderRadius * 2
                height: parent.height
                radius: AppTokens.borderRadius
                color: root.accent
            }
        }
    }
}
