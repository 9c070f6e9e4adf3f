import QtQuick
import Quelmar

// An item group as a light grey, thinly bordered pill.
Rectangle {
    id: chip
    property string label
    implicitWidth: text.implicitWidth + 20
    implicitHeight: text.implicitHeight + 8
    radius: height / 2
    color: AppTokens.page
    border.width: 1
    border.color: AppTokens.border
    Text {
        id: text
        anchors.centerIn: parent
        width: Math.min(implicitWidth, chip.width - 20)
        text: chip.label
        font: AppTokens.caption
        color: AppTokens.muted
        elide: Text.ElideRight
    }
}
