import QtQuick
import Quelmar

// A stock status as a pill in its colour at 10 %: a dot and the text (or the status word).
Rectangle {
    id: badge
    property color statusColor: AppTokens.success
    property string text
    implicitWidth: row.implicitWidth + 16
    implicitHeight: row.implicitHeight + 8
    radius: height / 2
    color: Qt.rgba(statusColor.r, statusColor.g, statusColor.b, 0.10)
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 7
            height: 7
            radius: 3.5
            color: badge.statusColor
        }
        Text {
            objectName: "badgeText"
            text: badge.text
            font.family: AppTokens.fontFamily
            font.pixelSize: 11
            font.weight: Font.DemiBold
            color: badge.statusColor
        }
    }
}
