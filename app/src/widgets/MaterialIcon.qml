import QtQuick

// A Material icon by its ligature name ("wifi", "cloud", "chevron_right").
AppText {
    property string name
    property bool outlined: false
    property int size: 24

    text: name
    font.family: outlined ? "Material Icons Outlined" : "Material Icons"
    font.pixelSize: size
    verticalAlignment: Text.AlignVCenter
    horizontalAlignment: Text.AlignHCenter
    renderType: Text.QtRendering
}
