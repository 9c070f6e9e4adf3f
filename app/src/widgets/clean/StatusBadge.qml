import QtQuick
import Quelmar

// A pill of the given colour at 12 % with its text in that colour.
Item {
    id: root

    property color color: AppTokens.ink
    property string text

    implicitWidth: label.implicitWidth + 20
    implicitHeight: label.implicitHeight + 12

    Rectangle {
        anchors.fill: parent
        radius: 10
        color: Qt.rgba(root.color.r, root.color.g, root.color.b, 0.12)
    }
    AppText {
        id: label
        objectName: "statusBadgeText"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, root.width - 20)
        elide: Text.ElideRight
        text: root.text
        font.family: AppTokens.fontFamily
        font.pixelSize: AppTokens.caption.pixelSize
        font.weight: Font.DemiBold
        color: root.color
    }
}
