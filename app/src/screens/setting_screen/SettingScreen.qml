import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quelmar

// Settings placeholder: one camera switch that lives only while the page is open.
Page {
    id: page
    objectName: "SettingScreen"

    property bool cameraScan: false

    background: Rectangle { color: AppTokens.page }

    header: ToolBar {
        Material.background: "white"
        Material.foreground: AppTokens.ink
        Material.elevation: 0
        RowLayout {
            anchors.fill: parent
            ToolButton {
                objectName: "backButton"
                contentItem: MaterialIcon { name: "arrow_back"; color: AppTokens.ink }
                onClicked: AppContext.navigator.pop()
            }
            Text {
                Layout.fillWidth: true
                text: "Setting"
                font: AppTokens.titleMd
                color: AppTokens.ink
            }
        }
    }

    RowLayout {
        x: 16
        y: 12
        width: page.width - 32
        spacing: 12
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                text: "Camera Scan"
                font: AppTokens.titleMd
                color: AppTokens.ink
            }
            Text {
                text: "User camera to scan barcode"
                font: AppTokens.caption
                color: AppTokens.muted
            }
        }
        Switch {
            objectName: "cameraSwitch"
            Material.accent: AppTokens.ink
            checked: page.cameraScan
            onToggled: page.cameraScan = checked
        }
    }
}
