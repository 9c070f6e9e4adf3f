import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// Covers a count page while it waits for the PC program.
Rectangle {
    objectName: "busyOverlay"
    property bool busy: false
    anchors.fill: parent
    visible: busy
    color: "#66000000"
    MouseArea { anchors.fill: parent }
    BusyIndicator {
        anchors.centerIn: parent
        running: parent.busy
        Material.accent: "white"
    }
}
