import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// Covers its parent while a call is waited for; taps under it are swallowed.
Rectangle {
    objectName: "busyOverlay"
    property bool busy: false
    anchors.fill: parent
    visible: busy
    color: "#66000000"
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        onWheel: wheel => wheel.accepted = true
    }
    BusyIndicator {
        anchors.centerIn: parent
        running: parent.busy
        Material.accent: "white"
    }
}
