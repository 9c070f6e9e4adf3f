import QtQuick
import QtQuick.Layouts
import Quelmar

// A figure of the item-info card: a label over a large value with its unit and an optional
// stock health badge.
ColumnLayout {
    id: stat
    property string caption
    property string value
    property string unit
    property color tint: AppTokens.ink
    property string badge
    spacing: 4
    Text {
        text: stat.caption
        font: AppTokens.caption
        color: AppTokens.muted
        Layout.fillWidth: true
        elide: Text.ElideRight
    }
    RowLayout {
        spacing: 4
        Layout.fillWidth: true
        Text {
            objectName: "statValue"
            text: stat.value
            font: AppTokens.kpiNumber
            lineHeight: AppTokens.kpiLineHeight
            color: stat.tint
        }
        Text {
            Layout.alignment: Qt.AlignBaseline
            visible: text !== ""
            text: stat.unit
            font: AppTokens.caption
            color: AppTokens.muted
        }
    }
    Rectangle {
        objectName: "statBadge"
        visible: stat.badge !== ""
        implicitWidth: badgeText.implicitWidth + 16
        implicitHeight: badgeText.implicitHeight + 4
        radius: 999
        color: Qt.rgba(stat.tint.r, stat.tint.g, stat.tint.b, 0.12)
        Text {
            id: badgeText
            anchors.centerIn: parent
            text: stat.badge
            font.family: AppTokens.fontFamily
            font.pixelSize: 12
            font.weight: Font.DemiBold
            color: stat.tint
        }
    }
}
