import QtQuick
import QtQuick.Layouts
import Quelmar

// One cloud stock row: health strip, picture, name over code and group, the quantity in the
// health colour with its unit, then the status, price and warehouse chips.
CleanListCard {
    id: card
    objectName: "stockBalanceItem"

    required property string title
    required property string subtitle
    required property string qtyText
    required property string unitName
    required property color healthColor
    required property string healthLabel
    required property string priceText
    required property string warehouseText
    required property string imageUrl
    signal tapped()
    readonly property real figureRoom: Math.max(96, width * 0.4)

    accent: healthColor
    action: () => card.tapped()

    ColumnLayout {
        spacing: 10

        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            ItemThumbnail {
                Layout.alignment: Qt.AlignTop
                size: 48
                address: card.imageUrl
                tappable: false
                fallbackIcon: "inventory_2"
                fallbackWhileLoading: false
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.preferredWidth: 100
                Layout.alignment: Qt.AlignTop
                spacing: 3
                AppText {
                    objectName: "cardTitle"
                    Layout.fillWidth: true
                    text: card.title
                    font: AppTokens.titleMd
                    color: AppTokens.ink
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                AppText {
                    objectName: "cardSubtitle"
                    Layout.fillWidth: true
                    visible: text !== ""
                    text: card.subtitle
                    font: AppTokens.caption
                    color: AppTokens.muted
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
            }
            // A quantity far longer than any stock is cut with an ellipsis inside the card.
            ColumnLayout {
                Layout.alignment: Qt.AlignTop | Qt.AlignRight
                Layout.maximumWidth: card.figureRoom
                spacing: 0
                AppText {
                    objectName: "cardQty"
                    Layout.alignment: Qt.AlignRight
                    Layout.maximumWidth: card.figureRoom
                    elide: Text.ElideRight
                    text: card.qtyText
                    font.family: AppTokens.fontFamily
                    font.pixelSize: 24
                    font.weight: Font.Bold
                    lineHeight: AppTokens.kpiLineHeight
                    color: card.healthColor
                }
                AppText {
                    objectName: "cardUnit"
                    Layout.alignment: Qt.AlignRight
                    Layout.maximumWidth: card.figureRoom
                    elide: Text.ElideRight
                    visible: text !== ""
                    text: card.unitName
                    font: AppTokens.caption
                    color: AppTokens.muted
                }
            }
        }

        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: AppTokens.border }

        Flow {
            Layout.fillWidth: true
            spacing: 8
            StatusBadge {
                objectName: "cardStatus"
                visible: card.healthLabel !== ""
                color: card.healthColor
                text: card.healthLabel
            }
            MetaChip {
                objectName: "priceChip"
                icon: "sell"
                text: card.priceText
                width: Math.min(implicitWidth, 240)
            }
            MetaChip {
                objectName: "warehouseChip"
                icon: "warehouse"
                text: card.warehouseText
                width: Math.min(implicitWidth, 240)
            }
        }
    }
}
