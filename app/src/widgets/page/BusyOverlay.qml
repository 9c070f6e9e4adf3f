import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quelmar

// Covers its parent while a call is waited for; taps under it are swallowed. A note under the
// spinner says why, when the wait is more than the call itself.
Rectangle {
    id: overlay
    objectName: "busyOverlay"
    property bool busy: false
    property string note: ""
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
        id: spinner
        anchors.centerIn: parent
        running: parent.busy
        Material.accent: "white"
    }
    Text {
        objectName: "busyNote"
        visible: overlay.note !== ""
        anchors.top: spinner.bottom
        anchors.topMargin: 16
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - 48, 420)
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: overlay.note
        font.family: AppTokens.fontFamily
        font.pixelSize: 15
        color: "white"
    }
}
