import QtQuick
import Quelmar

// A small pill with an icon and one line of text; as wide as its content, at most as wide as
// the row that holds it (a longer text is cut with an ellipsis).
Rectangle {
    id: root
    width: parent ? Math.min(implicitWidth, parent.width) : implicitWidth

    property string icon
    property bool iconOutlined: false
    property string text

    readonly property real contentWidth: glyph.width + 6 + label.implicitWidth
    implicitWidth: contentWidth + 20
    implicitHeight: Math.max(glyph.height, label.implicitHeight) + 12
    radius: 10
    color: AppTokens.page

    MaterialIcon {
        id: glyph
        x: 10
        anchors.verticalCenter: parent.verticalCenter
        name: root.icon
        outlined: root.iconOutlined
        size: 14
        width: 14
        height: 14
        color: AppTokens.muted
    }
    AppText {
        id: label
        objectName: "metaChipText"
        x: glyph.x + glyph.width + 6
        width: Math.max(0, root.width - x - 10)
        anchors.verticalCenter: parent.verticalCenter
        text: root.text
        font: AppTokens.caption
        color: AppTokens.muted
        maximumLineCount: 1
        elide: Text.ElideRight
    }
}
