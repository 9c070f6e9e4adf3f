import QtQuick
import QtQuick.Layouts
import Quelmar

// Items at a stock limit against their minimum or maximum: a table from a content
// width of 600 on, a list of small cards below that.
ShadowedCard {
    id: table
    property string title
    // A model with the roles of a stock limit line.
    property var items: null
    readonly property int count: table.wide ? tableRows.count : cardRows.count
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
                text: table.count + " รายการ"
                font: AppTokens.caption
                color: AppTokens.muted
            }
        }

        Text {
            objectName: "noItems"
            visible: table.count === 0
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
            visible: table.count > 0 && table.wide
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
                id: tableRows
                model: table.wide ? table.items : null
                delegate: StockTableRow {
                    Layout.fillWidth: true
                }
            }
        }

        // Card list.
        ColumnLayout {
            objectName: "cardLayout"
            visible: table.count > 0 && !table.wide
            Layout.fillWidth: true
            spacing: 10
            Repeater {
                id: cardRows
                model: table.wide ? null : table.items
                delegate: Rectangle {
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
                                    text: itemCard.cardName
                                    font: AppTokens.body
                                    color: AppTokens.ink
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                }
                                Text {
                                    Layout.fillWidth: true
                                    text: itemCard.code + "  " + itemCard.thresholdText
                                    font: AppTokens.caption
                                    color: AppTokens.muted
                                    elide: Text.ElideRight
                                }
                            }
                            ColumnLayout {
                                spacing: 4
                                Text {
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
            }
        }
    }
}
