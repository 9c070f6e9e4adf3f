import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quelmar

// One sidebar entry: icon and label, tinted when selected, shaded while the pointer is over it.
KeyButton {
    id: tile
    property string label
    property string iconName
    property bool selected: false
    property bool danger: false

    readonly property color baseColor: danger ? AppTokens.danger : AppTokens.ink
    readonly property color foreground: selected ? baseColor : (danger ? AppTokens.danger : AppTokens.muted)

    ringRadius: 12
    implicitHeight: 44
    hoverEnabled: true
    leftPadding: 14
    rightPadding: 14

    background: Rectangle {
        radius: 12
        color: tile.selected ? Qt.rgba(tile.baseColor.r, tile.baseColor.g, tile.baseColor.b, 0.10)
                             : tile.hovered ? AppTokens.page : "transparent"
        Behavior on color { ColorAnimation { duration: 120 } }
    }
    contentItem: RowLayout {
        spacing: 12
        MaterialIcon {
            name: tile.iconName
            size: 20
            color: tile.foreground
            Behavior on color { ColorAnimation { duration: 120 } }
        }
        AppText {
            objectName: "navTileLabel"
            Layout.fillWidth: true
            text: tile.label
            font.family: AppTokens.fontFamily
            font.pixelSize: AppTokens.body.pixelSize
            font.weight: tile.selected ? Font.DemiBold : Font.Medium
            color: tile.foreground
            elide: Text.ElideRight
            maximumLineCount: 1
            Behavior on color { ColorAnimation { duration: 120 } }
        }
    }
}
