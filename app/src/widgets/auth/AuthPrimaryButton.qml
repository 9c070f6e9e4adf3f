import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quelmar

// The sign-in form's main button: 52 high, ink, radius 12, a white icon before the label.
KeyButton {
    id: button

    property string label
    property string iconName
    property bool iconOutlined: false
    // Runs on a press; without it the button is disabled.
    property var pressAction: null

    enabled: typeof pressAction === "function"
    ringRadius: 12
    implicitWidth: 200
    implicitHeight: 52
    Layout.fillWidth: true
    Layout.preferredHeight: 52
    text: label

    background: Rectangle {
        radius: 12
        color: !button.enabled ? Qt.rgba(0.161, 0.161, 0.157, 0.12)
                               : button.down ? Qt.lighter(AppTokens.ink, 1.35) : AppTokens.ink
    }

    contentItem: Item {
        Row {
            anchors.centerIn: parent
            spacing: 8
            MaterialIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: button.iconName
                outlined: button.iconOutlined
                size: 22
                width: 22
                height: 22
                color: button.enabled ? "white" : AppTokens.muted
            }
            AppText {
                objectName: "authButtonLabel"
                anchors.verticalCenter: parent.verticalCenter
                text: button.label
                font: AppTokens.titleMd
                color: button.enabled ? "white" : AppTokens.muted
            }
        }
    }

    onClicked: if (enabled) pressAction()
}
