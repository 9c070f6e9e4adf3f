import QtQuick
import QtQuick.Layouts
import Quelmar

// One stock row: health bar, picture, name over code and warehouse, quantity with its unit and label.
Rectangle {
    id: card
    objectName: "stockCard"

    required property string itemCode
    required property string description
    required property string caption
    required property string qtyText
    required property string unitName
    required property color healthColor
    required property string healthLabel
    required property string imageUrl

    signal tapped()

    implicitHeight: Math.max(content.implicitHeight + 28, 76)
    radius: AppTokens.borderRadius
    color: "white"
    border.width: 1
    border.color: AppTokens.border
    // Not clipped: the focus ring lies outside the edge (the health bar clips itself).

    // The health bar, clipped to the card's rounded left edge.
    Item {
        x: 1
        y: 1
        width: 5
        height: parent.height - 2
        clip: true
        Rectangle {
            objectName: "healthBar"
            width: 5 + AppTokens.borderRadius
            height: parent.height
            radius: AppTokens.borderRadius - 1
            color: card.healthColor
        }
    }

    RowLayout {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 0

        ItemThumbnail {
            size: 48
            address: card.imageUrl
        }
        ColumnLayout {
            Layout.leftMargin: 12
            Layout.fillWidth: true
            Layout.preferredWidth: 100
            spacing: 2
            AppText {
                objectName: "cardTitle"
                Layout.fillWidth: true
                text: card.description
                font: AppTokens.titleMd
                color: AppTokens.ink
                elide: Text.ElideRight
            }
            AppText {
                objectName: "cardCaption"
                Layout.fillWidth: true
                text: card.caption
                font: AppTokens.caption
                color: AppTokens.muted
                elide: Text.ElideRight
            }
        }
        ColumnLayout {
            Layout.leftMargin: 12
            spacing: 0
            AppText {
                objectName: "cardQty"
                Layout.alignment: Qt.AlignRight
                text: card.qtyText
                font: AppTokens.titleMd
                color: card.healthColor
            }
            AppText {
                Layout.alignment: Qt.AlignRight
                text: card.unitName
                font: AppTokens.caption
                color: AppTokens.muted
            }
            Rectangle {
                objectName: "cardHealthLabel"
                visible: card.healthLabel !== ""
                Layout.alignment: Qt.AlignRight
                Layout.topMargin: 4
                implicitWidth: labelText.implicitWidth + 16
                implicitHeight: labelText.implicitHeight + 4
                radius: 999
                color: Qt.rgba(card.healthColor.r, card.healthColor.g, card.healthColor.b, 0.12)
                AppText {
                    id: labelText
                    anchors.centerIn: parent
                    text: card.healthLabel
                    font.family: AppTokens.fontFamily
                    font.pixelSize: AppTokens.caption.pixelSize
                    font.weight: Font.DemiBold
                    color: card.healthColor
                }
            }
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: card.tapped()
    }
    FocusStop {
        radius: card.radius
        onActivated: card.tapped()
    }
}
