import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quelmar

// A lime button of a scanning page's bottom actions: a label across the row ("บันทึก",
// "เพิ่มลงออเดอร์"), or a 48 × 48 square with an icon and a tooltip (the camera, the list).
KeyButton {
    id: button
    property string label
    property string iconName
    property int iconSize: 24
    property int fontSize: 15
    property string tip

    Layout.fillWidth: label !== ""
    implicitWidth: 48
    implicitHeight: 48
    focusPolicy: Qt.TabFocus
    ringRadius: 14
    ToolTip.text: tip
    ToolTip.visible: tip !== "" && hovered
    background: Rectangle {
        radius: 14
        color: button.down ? Qt.darker(AppTokens.lime, 1.1) : AppTokens.lime
    }
    contentItem: Item {
        AppText {
            anchors.centerIn: parent
            visible: button.label !== ""
            text: button.label
            font.family: AppTokens.fontFamily
            font.pixelSize: button.fontSize
            font.weight: Font.Bold
            color: AppTokens.inkOnLime
        }
        MaterialIcon {
            anchors.centerIn: parent
            visible: button.label === ""
            name: button.iconName
            size: button.iconSize
            color: AppTokens.inkOnLime
        }
    }
}
