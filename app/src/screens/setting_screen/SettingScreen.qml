import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quelmar

// Settings placeholder: one camera switch that lives only while the page is open.
ScreenFrame {
    id: page
    objectName: "SettingScreen"
    heading: "Setting"

    property bool cameraScan: false

    RowLayout {
        x: 16
        y: 12
        width: page.width - 32
        spacing: 12
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            AppText {
                text: "Camera Scan"
                font: AppTokens.titleMd
                color: AppTokens.ink
            }
            AppText {
                text: "User camera to scan barcode"
                font: AppTokens.caption
                color: AppTokens.muted
            }
        }
        KeySwitch {
            objectName: "cameraSwitch"
            checked: page.cameraScan
            onToggled: page.cameraScan = checked
        }
    }
}
