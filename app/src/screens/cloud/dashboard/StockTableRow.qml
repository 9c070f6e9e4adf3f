import QtQuick
import Quelmar

// One row of the wide stock table, shaded light grey under the pointer: name, code and level
// bar in the first five of thirteen columns, the group in the next three, then the quantity
// (two) and the limit's badge (three). Placed by hand rather than by layouts: the table makes
// a screenful of rows at each page step.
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
    readonly property real unit: (width - 16) / 13
    readonly property real nameWidth: Math.max(0, unit * 5 - 12)

    implicitHeight: Math.max(level.y + level.implicitHeight - 10, quantity.implicitHeight) + 20

    HoverHandler { id: hover }
    Rectangle {
        anchors.fill: parent
        visible: row.hovered
        radius: 10
        color: AppTokens.page
    }

    Text {
        id: name
        objectName: "rowName"
        x: 8
        y: 10
        width: row.nameWidth
        text: row.tableName
        font: AppTokens.body
        color: AppTokens.ink
        elide: Text.ElideRight
        maximumLineCount: 1
    }
    Text {
        id: code
        objectName: "rowCode"
        x: 8
        y: name.y + name.implicitHeight + 2
        width: row.nameWidth
        text: row.code
        font: AppTokens.caption
        color: AppTokens.muted
        elide: Text.ElideRight
    }
    StockLevelRow {
        id: level
        x: 8
        y: code.y + code.implicitHeight + 2 + 4
        width: row.nameWidth
        severity: row.severity
        barColor: row.barColor
        deltaText: row.deltaText
    }
    CategoryChip {
        x: 8 + row.unit * 5
        y: 10
        visible: row.group !== ""
        width: Math.max(0, Math.min(implicitWidth, row.unit * 3 - 8))
        label: row.group
    }
    Text {
        id: quantity
        objectName: "rowQuantity"
        x: 8 + row.unit * 8
        y: 10
        width: row.unit * 2
        horizontalAlignment: Text.AlignRight
        text: row.quantityText
        font.family: AppTokens.fontFamily
        font.pixelSize: AppTokens.body.pixelSize
        font.weight: Font.Bold
        color: AppTokens.ink
    }
    StockStatusBadge {
        objectName: "rowBadge"
        x: 8 + row.unit * 13 - width
        y: 10
        statusColor: row.statusColor
        text: row.thresholdText
    }
}
