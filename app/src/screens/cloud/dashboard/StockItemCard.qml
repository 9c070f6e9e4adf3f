import QtQuick
import QtQuick.Layouts
import Quelmar

// One item of the narrow stock list: name, code and limit on the left, quantity over the status
// on the right, the level row under both. A long name or code is cut; the limit, the quantity
// and the status keep their place.
Rectangle {
    id: itemCard
    required property string code
    required property string cardName
    required property string quantityText
    required property color statusColor
    required property string statusWord
    required property real severity
    required property color barColor
    required property string deltaText
    required property string thresholdText
    objectName: "itemCard"
    implicitHeight: cardColumn.implicitHeight + 24
    radius: 12
    color: AppTokens.page
    ColumnLayout {
        id: cardColumn
        x: 12
        y: 12
        width: itemCard.width - 24
        spacing: 8
        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            ColumnLayout {
                Layout.fillWidth: true
                Layout.preferredWidth: 10
                spacing: 2
                Text {
                    objectName: "cardName"
                    Layout.fillWidth: true
                    text: itemCard.cardName
                    font: AppTokens.body
                    color: AppTokens.ink
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                // The code gives way to the limit beside it.
                Item {
                    Layout.fillWidth: true
                    implicitHeight: codeText.implicitHeight
                    Text {
                        id: codeText
                        objectName: "cardCode"
                        width: Math.max(0, Math.min(implicitWidth, parent.width - thresholdText.implicitWidth))
                        text: itemCard.code
                        font: AppTokens.caption
                        color: AppTokens.muted
                        elide: Text.ElideRight
                    }
                    Text {
                        id: thresholdText
                        objectName: "cardThreshold"
                        x: codeText.width
                        text: "  " + itemCard.thresholdText
                        font: AppTokens.caption
                        color: AppTokens.muted
                    }
                }
            }
            ColumnLayout {
                spacing: 4
                Text {
                    objectName: "cardQuantity"
                    Layout.alignment: Qt.AlignRight
                    text: itemCard.quantityText
                    font.family: AppTokens.fontFamily
                    font.pixelSize: AppTokens.body.pixelSize
                    font.weight: Font.Bold
                    color: AppTokens.ink
                }
                StockStatusBadge {
                    objectName: "cardBadge"
                    Layout.alignment: Qt.AlignRight
                    statusColor: itemCard.statusColor
                    text: itemCard.statusWord
                }
            }
        }
        StockLevelRow {
            Layout.fillWidth: true
            severity: itemCard.severity
            barColor: itemCard.barColor
            deltaText: itemCard.deltaText
        }
    }
}
