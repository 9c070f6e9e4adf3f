import QtQuick
import QtQuick.Layouts
import Quelmar

// The severity bar taking the free width, then how far the item is past its limit.
RowLayout {
    id: level
    property real severity
    property color barColor
    property string deltaText
    spacing: 8
    StockLevelBar {
        objectName: "levelBar"
        Layout.fillWidth: true
        Layout.preferredWidth: 10
        Layout.preferredHeight: 7
        value: level.severity
        color: level.barColor
    }
    Text {
        objectName: "deltaText"
        text: level.deltaText
        font.family: AppTokens.fontFamily
        font.pixelSize: 11
        font.weight: Font.DemiBold
        color: level.barColor
    }
}
