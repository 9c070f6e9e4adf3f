import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quelmar

// The scan field row of every scanning screen: the field in a white box, the keyboard and
// clear buttons, and the camera button beside the box. Enter in the field emits `submitted`;
// the page's detector reads the field's text itself. The cloud item check draws the same row
// with an ink camera button and an ink outline while the field has the focus.
RowLayout {
    id: root
    objectName: "barcodeScanField"

    property BarcodeInput detector
    property string hintText
    // The user chose to type with the on-screen keyboard.
    property bool manualTyping: false
    property bool showCamera: true
    // Whether the field follows the "hide the on-screen keyboard" setting (with its keyboard button).
    property bool followsKeyboardSetting: true
    property string icon: "qr_code"
    property int iconSize: 22
    // What the field asks of the on-screen keyboard while it asks for one.
    property int keyboardHints: Qt.ImhNone
    property real boxHeight: 54
    property real boxRadius: 14
    property bool focusOutline: false
    property color cameraColor: AppTokens.lime
    property color cameraIconColor: AppTokens.inkOnLime
    property string fieldName: "scanField"
    property string clearName: "clearButton"
    readonly property alias field: field
    // False while the field asks for no on-screen keyboard.
    readonly property bool asksForKeyboard: !(followsKeyboardSetting && fieldState.hideSoftKeyboard && !manualTyping)

    signal submitted()
    signal cameraRequested()
    signal toggleManualRequested()
    signal cleared()

    spacing: 8

    BarcodeScanFieldState { id: fieldState }

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: root.boxHeight
        color: "white"
        radius: root.boxRadius
        border.width: root.focusOutline && field.activeFocus ? 2 : 1
        border.color: root.focusOutline && field.activeFocus ? AppTokens.ink : AppTokens.border

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: root.boxRadius
            anchors.rightMargin: 4
            spacing: 8

            MaterialIcon {
                name: root.icon
                size: root.iconSize
                color: AppTokens.muted
            }

            AppTextField {
                id: field
                objectName: root.fieldName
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
                inputMethodHints: root.asksForKeyboard ? root.keyboardHints : (Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase)
                onAccepted: root.submitted()
                Component.onCompleted: forceActiveFocus()
            }

            KeyToolButton {
                objectName: "keyboardButton"
                focusPolicy: Qt.TabFocus
                visible: !root.asksForKeyboard
                implicitWidth: 36
                contentItem: MaterialIcon { name: "keyboard"; outlined: true; size: 20; color: AppTokens.muted }
                ToolTip.text: "พิมพ์เอง"
                ToolTip.visible: hovered
                onClicked: root.toggleManualRequested()
            }

            KeyToolButton {
                id: clearButton
                objectName: root.clearName
                focusPolicy: Qt.TabFocus
                visible: field.text.length > 0
                implicitWidth: 36
                contentItem: MaterialIcon { name: "close"; size: 18; color: AppTokens.muted }
                ToolTip.text: "ล้าง"
                ToolTip.visible: hovered
                onClicked: {
                    // Keys after the tap are a burst of their own.
                    if (root.detector)
                        root.detector.startOver()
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

    KeyButton {
        objectName: "cameraButton"
        visible: root.showCamera
        implicitWidth: root.boxHeight
        implicitHeight: root.boxHeight
        focusPolicy: Qt.TabFocus
        ringRadius: root.boxRadius
        background: Rectangle { radius: root.boxRadius; color: root.cameraColor }
        contentItem: Item {
            MaterialIcon { anchors.centerIn: parent; name: "photo_camera"; size: 24; color: root.cameraIconColor }
        }
        onClicked: root.cameraRequested()
    }

    onDetectorChanged: if (detector) detector.scanField = field
    Component.onCompleted: if (detector) detector.scanField = field
}
