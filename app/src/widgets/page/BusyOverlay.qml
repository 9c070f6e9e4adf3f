import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quelmar

// Covers its parent while a call is waited for; taps under it are swallowed. A note under the
// spinner says why, when the wait is more than the call itself; a wait the worker may give up
// offers a button with `stopText` under it.
Rectangle {
    id: overlay
    objectName: "busyOverlay"
    property bool busy: false
    property string note: ""
    property string stopText: ""
    signal stopRequested()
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
    // The note stands over the page's own texts; a darker panel keeps it readable on any page.
    Rectangle {
        objectName: "busyNotePanel"
        visible: noteText.visible
        anchors.top: noteText.top
        anchors.topMargin: -12
        anchors.bottom: stopButton.visible ? stopButton.bottom : noteText.bottom
        anchors.bottomMargin: -12
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(noteText.contentWidth + 40, overlay.width - 32)
        radius: 12
        color: "#cc000000"
    }
    AppText {
        id: noteText
        objectName: "busyNote"
        visible: overlay.note !== ""
        anchors.top: spinner.bottom
        anchors.topMargin: 16
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - 56, 420)
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: overlay.note
        font.family: AppTokens.fontFamily
        font.pixelSize: 15
        color: "white"
    }
    KeyTextButton {
        id: stopButton
        objectName: "busyStopButton"
        ringRadius: 20
        visible: overlay.busy && overlay.stopText !== ""
        anchors.top: noteText.visible ? noteText.bottom : spinner.bottom
        anchors.topMargin: 20
        anchors.horizontalCenter: parent.horizontalCenter
        flat: true
        leftPadding: 20
        rightPadding: 20
        background: Rectangle {
            implicitHeight: 40
            radius: 20
            color: parent.down ? "#33ffffff" : "transparent"
            border.width: 1
            border.color: "white"
        }
        contentItem: AppText {
            text: overlay.stopText
            font.family: AppTokens.fontFamily
            font.pixelSize: 15
            color: "white"
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        onClicked: overlay.stopRequested()
    }
}
