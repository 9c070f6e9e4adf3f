import QtQuick
import QtQuick.Controls
import Quelmar

// Root view: the page frame around the navigator. Every page comes from the route generator.
Rectangle {
    id: root
    objectName: "appRoot"
    color: AppTokens.page

    StackView {
        id: stack
        objectName: "navigator"
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width
        height: parent.height
    }

    // The snack bar lives above every page, so a notice outlives a restart.
    Rectangle {
        id: snackBar
        objectName: "snackBar"
        property alias text: snackText.text
        visible: opacity > 0
        opacity: 0
        z: 10
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        width: Math.min(parent.width - 32, 560)
        height: snackText.implicitHeight + 28
        radius: 8
        color: AppTokens.ink
        AppText {
            id: snackText
            anchors.fill: parent
            anchors.margins: 14
            color: "white"
            font: AppTokens.body
            wrapMode: Text.Wrap
            verticalAlignment: Text.AlignVCenter
        }
        Behavior on opacity {
            NumberAnimation { duration: 150 }
        }
        Timer {
            id: snackTimer
            onTriggered: snackBar.opacity = 0
        }
    }

    function showSnackBar(message, durationMs) {
        snackBar.text = message
        snackBar.opacity = 1
        snackTimer.interval = durationMs
        snackTimer.restart()
    }

    function navReplaceAll(url, props) {
        return stack.replace(null, url, props, StackView.Immediate)
    }
    function navPush(url, props) {
        return stack.push(url, props)
    }
    function navPop() {
        stack.pop()
    }
}
