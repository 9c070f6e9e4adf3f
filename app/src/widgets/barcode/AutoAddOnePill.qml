import QtQuick
import Quelmar

// The automatic-quantity switch of a scanning screen: lime while every scan adds one unit at
// once, white while a scan waits for a quantity. The screen stores the new value on a tap.
Rectangle {
    id: pill
    objectName: "autoAddOnePill"
    property bool on: false
    signal toggled()

    implicitWidth: row.implicitWidth + 24
    implicitHeight: 32
    radius: height / 2
    color: on ? AppTokens.lime : "white"
    border.width: 1
    border.color: on ? AppTokens.lime : AppTokens.border

    AppText {
        id: row
        objectName: "autoAddOneText"
        anchors.centerIn: parent
        text: "เพิ่มทีละ 1 อัตโนมัติ"
        font: AppTokens.caption
        color: pill.on ? AppTokens.inkOnLime : AppTokens.muted
    }
    TapHandler { onTapped: pill.toggled() }
    FocusStop {
        radius: pill.radius
        onActivated: pill.toggled()
    }
}
