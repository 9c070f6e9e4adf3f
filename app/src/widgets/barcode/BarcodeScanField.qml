import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quelmar

// The scan field row of every scanning screen: the field in a white box, the keyboard and
// clear buttons, and the camera button beside the box. Enter in the field runs the
// detector's manual submit; the detector reads the field's text itself.
RowLayout {
    id: root
    objectName: "barcodeScanField"

    property BarcodeInput detector
    property string hintText
    // The user chose to type with the on-screen keyboard.
    property bool manualTyping: false
    property bool showCamera: true
    readonly property alias field: field
    // False while the field asks for no on-screen keyboard.
    readonly property bool asksForKeyboard: !(fieldState.hideSoftKeyboard && !manualTyping)

    signal cameraRequested()
    signal toggleManualRequested()
    signal cleared()

    spacing: 8

    BarcodeScanFieldState { id: fieldState }

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: 54
        color: "white"
        radius: 14
        border.width: 1
        border.color: AppTokens.border

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 14
            anchors.rightMargin: 4
            spacing: 8

            MaterialIcon {
                name: "qr_code"
                size: 22
                color: AppTokens.muted
            }

            TextField {
                id: field
                objectName: "scanField"
                Layout.fillWidth: true
                background: null
                leftPadding: 0
                rightPadding: 0
                placeholderText: root.hintText
                placeholderTextColor: AppTokens.captionColor
                font: AppTokens.body
                color: AppTokens.bodyColor
                focus: true
                EnterKey.type: Qt.EnterKeySearch
                inputMethodHints: root.asksForKeyboard ? Qt.ImhNone : (Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase)
                onAccepted: if (root.detector) root.detector.submitManual()
                Component.onCompleted: forceActiveFocus()
            }

            ToolButton {
                objectName: "keyboardButton"
                focusPolicy: Qt.NoFocus
                visible: !root.asksForKeyboard
                implicitWidth: 36
                contentItem: MaterialIcon { name: "keyboard"; outlined: true; size: 20; color: AppTokens.muted }
                ToolTip.text: "พิมพ์เอง"
                ToolTip.visible: hovered
                onClicked: root.toggleManualRequested()
            }

            ToolButton {
                id: clearButton
                objectName: "clearButton"
                focusPolicy: Qt.NoFocus
                visible: field.text.length > 0
                implicitWidth: 36
                contentItem: MaterialIcon { name: "close"; size: 18; color: AppTokens.muted }
                ToolTip.text: "ล้าง"
                ToolTip.visible: hovered
                onClicked: {
                    field.clear()
                    root.cleared()
                    field.forceActiveFocus()
                }
            }

            Item {
                visible: !clearButton.visible
                implicitWidth: 4
            }
        }
    }

    Rectangle {
        objectName: "cameraButton"
        visible: root.showCamera
        implicitWidth: 54
        implicitHeight: 54
        radius: 14
        color: AppTokens.lime

        MaterialIcon {
            anchors.centerIn: parent
            name: "photo_camera"
            size: 24
            color: AppTokens.inkOnLime
        }
        TapHandler { onTapped: root.cameraRequested() }
    }

    onDetectorChanged: if (detector) detector.scanField = field
    Component.onCompleted: if (detector) detector.scanField = field
}
