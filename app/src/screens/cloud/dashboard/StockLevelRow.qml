import QtQuick
import Quelmar

// The severity bar taking the free width, then how far the item is past its limit. Placed by
// hand rather than by a layout: a list makes a screenful of these at each page step.
Item {
    id: level
    property real severity
    property color barColor
    property string deltaText
    implicitHeight: Math.max(bar.height, delta.implicitHeight)

    StockLevelBar {
        id: bar
        objectName: "levelBar"
        y: Math.round((level.height - height) / 2)
        width: Math.max(0, delta.x - 8)
        height: 7
        value: level.severity
        color: level.barColor
    }
    Text {
        id: delta
        objectName: "deltaText"
        x: Math.max(0, Math.round(level.width - implicitWidth))
        y: Math.round((level.height - implicitHeight) / 2)
        text: level.deltaText
        font.family: AppTokens.fontFamily
        font.pixelSize: 11
        font.weight: Font.DemiBold
        color: level.barColor
    }
}
