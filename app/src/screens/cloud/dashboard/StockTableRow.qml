import QtQuick
import QtQuick.Layouts
import Quelmar

// One row of the wide stock table, shaded light grey under the pointer.
Item {
    id: row
    objectName: "tableRow"
    required property string code
    required property string tableName
    required property string group
    required property string quantityText
    required property color statusColor
    required property real severity
    required property color barColor
    required property string deltaText
    required property string thresholdText
    readonly property bool hovered: hover.hovered

    implicitHeight: columns.implicitHeight + 20

    HoverHandler { id: hover }
    Rectangle {
        anchors.fill: parent
        radius: 10
        color: row.hovered ? AppTokens.page : "transparent"
    }

    Row {
        id: columns
        x: 8
        y: 10
        width: row.width - 16
        readonly property real unit: width / 13
        ColumnLayout {
            width: columns.unit * 5
            spacing: 2
            Text {
                objectName: "rowName"
                Layout.fillWidth: true
                Layout.rightMargin: 12
                text: row.tableName
                font: AppTokens.body
                color: AppTokens.ink
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Text {
                objectName: "rowCode"
                Layout.fillWidth: true
                Layout.rightMargin: 12
                text: row.code
                font: AppTokens.caption
                color: AppTokens.muted
                elide: Text.ElideRight
            }
            StockLevelRow {
                Layout.fillWidth: true
                Layout.rightMargin: 12
                Layout.topMargin: 4
                severity: row.severity
                barColor: row.barColor
                deltaText: row.deltaText
            }
        }
        Item {
            width: columns.unit * 3
            height: 1
            CategoryChip {
                visible: row.group !== ""
                width: Math.min(implicitWidth, parent.width - 8)
                label: row.group
            }
        }
        Text {
            objectName: "rowQuantity"
            width: columns.unit * 2
            horizontalAlignment: Text.AlignRight
            text: row.quantityText
            font.family: AppTokens.fontFamily
            font.pixelSize: AppTokens.body.pixelSize
            font.weight: Font.Bold
            color: AppTokens.ink
        }
        Item {
            width: columns.unit * 3
            height: 1
            StockStatusBadge {
                objectName: "rowBadge"
                anchors.right: parent.right
                statusColor: row.statusColor
                text: row.thresholdText
            }
        }
    }
}
