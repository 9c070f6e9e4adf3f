import QtQuick
import QtQuick.Layouts
import Quelmar

// The severity bar taking the free width, then how far the item is past its limit.
RowLayout {
    id: level
    property var shown: ({})
    spacing: 8
    StockLevelBar {
        objectName: "levelBar"
        Layout.fillWidth: true
        Layout.preferredWidth: 10
        Layout.preferredHeight: 7
        value: level.shown.severity
        color: level.shown.barColor
    }
    Text {
        objectName: "deltaText"
        text: level.shown.deltaText
        font.family: AppTokens.fontFamily
        font.pixelSize: 11
        font.weight: Font.DemiBold
        color: level.shown.barColor
    }
}
