import QtQuick
import Quelmar

// One item of the narrow stock list: name, code and limit on the left, quantity over the status
// on the right, the level row under both. A long name or code is cut; the limit, the quantity
// and the status keep their place. Placed by hand rather than by layouts: the list makes a
// screenful of cards at each page step.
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
    // The top line holds the name over the code on the left, and the quantity over the badge on
    // the right, each block centred in the line's height.
    readonly property real innerWidth: width - 24
    readonly property real leftHeight: cardNameText.implicitHeight + 2 + codeText.implicitHeight
    readonly property real rightHeight: quantity.implicitHeight + 4 + badge.implicitHeight
    readonly property real rightWidth: Math.max(quantity.implicitWidth, badge.implicitWidth)
    readonly property real topHeight: Math.max(leftHeight, rightHeight)
    readonly property real leftWidth: Math.max(0, innerWidth - 10 - rightWidth)
    readonly property real leftTop: 12 + Math.round((topHeight - leftHeight) / 2)
    readonly property real rightTop: 12 + Math.round((topHeight - rightHeight) / 2)

    implicitHeight: topHeight + 8 + level.implicitHeight + 24
    radius: 12
    color: AppTokens.page

    Text {
        id: cardNameText
        objectName: "cardName"
        x: 12
        y: itemCard.leftTop
        width: itemCard.leftWidth
        text: itemCard.cardName
        font: AppTokens.body
        color: AppTokens.ink
        elide: Text.ElideRight
        maximumLineCount: 1
    }
    // The code gives way to the limit beside it.
    Text {
        id: codeText
        objectName: "cardCode"
        x: 12
        y: cardNameText.y + cardNameText.implicitHeight + 2
        width: Math.max(0, Math.min(implicitWidth, itemCard.leftWidth - thresholdText.implicitWidth))
        text: itemCard.code
        font: AppTokens.caption
        color: AppTokens.muted
        elide: Text.ElideRight
    }
    Text {
        id: thresholdText
        objectName: "cardThreshold"
        x: codeText.x + codeText.width
        y: codeText.y
        text: "  " + itemCard.thresholdText
        font: AppTokens.caption
        color: AppTokens.muted
    }
    Text {
        id: quantity
        objectName: "cardQuantity"
        x: 12 + itemCard.innerWidth - implicitWidth
        y: itemCard.rightTop
        text: itemCard.quantityText
        font.family: AppTokens.fontFamily
        font.pixelSize: AppTokens.body.pixelSize
        font.weight: Font.Bold
        color: AppTokens.ink
    }
    StockStatusBadge {
        id: badge
        objectName: "cardBadge"
        x: 12 + itemCard.innerWidth - width
        y: quantity.y + quantity.implicitHeight + 4
        statusColor: itemCard.statusColor
        text: itemCard.statusWord
    }
    StockLevelRow {
        id: level
        x: 12
        y: 12 + itemCard.topHeight + 8
        width: itemCard.innerWidth
        severity: itemCard.severity
        barColor: itemCard.barColor
        deltaText: itemCard.deltaText
    }
}
