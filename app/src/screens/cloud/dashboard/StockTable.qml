import QtQuick
import QtQuick.Layouts
import Quelmar

// Items at a stock limit against their minimum (isMin) or maximum: a table from a content
// width of 600 on, a list of small cards below that.
ShadowedCard {
    id: table
    property string title
    // Maps under the cloud API's keys, as the dashboard providers hold them.
    property var items: []
    property bool isMin: true
    readonly property real contentWidth: width - 40
    readonly property bool wide: contentWidth >= 600

    implicitHeight: column.implicitHeight + 40

    ColumnLayout {
        id: column
        x: 20
        y: 20
        width: table.contentWidth
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            Text {
                Layout.fillWidth: true
                Layout.preferredWidth: 10
                text: table.title
                font: AppTokens.titleMd
                color: AppTokens.ink
                elide: Text.ElideRight
            }
            Text {
                objectName: "itemCount"
                text: table.items.length + " รายการ"
                font: AppTokens.caption
                color: AppTokens.muted
            }
        }

        Text {
            objectName: "noItems"
            visible: table.items.length === 0
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 12
            Layout.bottomMargin: 12
            text: "ไม่มีรายการ"
            font: AppTokens.caption
            color: AppTokens.muted
        }

        // Table layout.
        ColumnLayout {
            objectName: "tableLayout"
            visible: table.items.length > 0 && table.wide
            Layout.fillWidth: true
            spacing: 0
            Row {
                Layout.fillWidth: true
                Layout.leftMargin: 8
                Layout.rightMargin: 8
                Layout.bottomMargin: 8
                readonly property real unit: (table.contentWidth - 16) / 13
                Text { width: parent.unit * 5; text: "สินค้า"; font: AppTokens.caption; color: AppTokens.muted }
                Text { width: parent.unit * 3; text: "กลุ่ม"; font: AppTokens.caption; color: AppTokens.muted }
                Text { width: parent.unit * 2; horizontalAlignment: Text.AlignRight; text: "คงเหลือ"; font: AppTokens.caption; color: AppTokens.muted }
                Text { width: parent.unit * 3; horizontalAlignment: Text.AlignRight; text: "สถานะ"; font: AppTokens.caption; color: AppTokens.muted }
            }
            Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: AppTokens.border }
            Repeater {
                model: table.wide ? table.items : []
                delegate: StockTableRow {
                    required property var modelData
                    Layout.fillWidth: true
                    item: modelData
                    isMin: table.isMin
                }
            }
        }

        // Card list.
        ColumnLayout {
            objectName: "cardLayout"
            visible: table.items.length > 0 && !table.wide
            Layout.fillWidth: true
            spacing: 10
            Repeater {
                model: table.wide ? [] : table.items
                delegate: Rectangle {
                    id: itemCard
                    required property var modelData
                    readonly property var shown: StockLimitRules.describe(modelData, table.isMin)
                    objectName: "itemCard"
                    Layout.fillWidth: true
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
                                    text: itemCard.shown.cardName
                                    font: AppTokens.body
                                    color: AppTokens.ink
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                }
                                Text {
                                    Layout.fillWidth: true
                                    text: itemCard.shown.code + "  " + itemCard.shown.thresholdText
                                    font: AppTokens.caption
                                    color: AppTokens.muted
                                    elide: Text.ElideRight
                                }
                            }
                            ColumnLayout {
                                spacing: 4
                                Text {
                                    Layout.alignment: Qt.AlignRight
                                    text: itemCard.shown.quantityText
                                    font.family: AppTokens.fontFamily
                                    font.pixelSize: AppTokens.body.pixelSize
                                    font.weight: Font.Bold
                                    color: AppTokens.ink
                                }
                                StockStatusBadge {
                                    objectName: "cardBadge"
                                    Layout.alignment: Qt.AlignRight
                                    statusColor: itemCard.shown.statusColor
                                    text: itemCard.shown.statusWord
                                }
                            }
                        }
                        StockLevelRow {
                            Layout.fillWidth: true
                            shown: itemCard.shown
                        }
                    }
                }
            }
        }
    }
}
