import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quelmar

// Root view: the page frame around the navigator. Every page comes from the route generator.
Rectangle {
    id: root
    objectName: "appRoot"
    color: AppTokens.page

    Material.theme: Material.Light
    Material.primary: AppTokens.ink
    Material.accent: AppTokens.ink
    Material.foreground: AppTokens.ink
    Material.background: AppTokens.page

    StackView {
        id: stack
        objectName: "navigator"
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width
        height: parent.height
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
