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
    AppText {
        text: stat.caption
        font: AppTokens.caption
        color: AppTokens.muted
        Layout.fillWidth: true
        elide: Text.ElideRight
    }
    // The value on one line, cut with an ellipsis when it and its unit do not fit the column;
    // the unit keeps to its right, at most half the column.
    Row {
        Layout.fillWidth: true
        spacing: 4
        AppText {
            id: valueText
            objectName: "statValue"
            width: Math.min(implicitWidth, parent.width - (unitText.visible ? unitText.width + parent.spacing : 0))
            text: stat.value
            font: AppTokens.kpiNumber
            lineHeight: AppTokens.kpiLineHeight
            color: stat.tint
            maximumLineCount: 1
            elide: Text.ElideRight
        }
        AppText {
            id: unitText
            objectName: "statUnit"
            anchors.baseline: valueText.baseline
            width: Math.min(implicitWidth, parent.width / 2)
            visible: text !== ""
            text: stat.unit
            font: AppTokens.caption
            color: AppTokens.muted
            elide: Text.ElideRight
        }
    }
    Rectangle {
        objectName: "statBadge"
        visible: stat.badge !== ""
        implicitWidth: badgeText.implicitWidth + 16
        implicitHeight: badgeText.implicitHeight + 4
        radius: 999
        color: Qt.rgba(stat.tint.r, stat.tint.g, stat.tint.b, 0.12)
        AppText {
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
