import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quelmar

// A sign-in text field: page-coloured, radius 12, a prefix icon, an ink border while focused.
AppTextField {
    id: field

    property string hint
    property string prefixIcon
    property bool prefixOutlined: false
    property bool obscure: false
    // The keyboard type (input method hints); plain text when none is given.
    property int keyboardType: Qt.ImhNone
    property int keyboardAction: Qt.EnterKeyDefault

    // Every change of the text by the user, and the keyboard action (Enter).
    signal changed(string text)
    signal submitted(string text)

    implicitHeight: 52
    Layout.fillWidth: true
    leftPadding: 14 + 20 + 10
    rightPadding: 14
    topPadding: 0
    bottomPadding: 0
    verticalAlignment: TextInput.AlignVCenter

    font: AppTokens.body
    color: AppTokens.ink
    selectByMouse: true

    echoMode: obscure ? TextInput.Password : TextInput.Normal
    passwordCharacter: "•"
    passwordMaskDelay: 0
    // Obscured text gets no typing aids (no predictions, no automatic changes of dashes and quotes).
    inputMethodHints: obscure ? (keyboardType | Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase | Qt.ImhHiddenText)
                              : keyboardType
    EnterKey.type: keyboardAction

    background: Rectangle {
        radius: 12
        color: AppTokens.page
        border.width: field.activeFocus ? 1.5 : 1
        border.color: field.activeFocus ? AppTokens.ink : AppTokens.border
    }

    // The hint in the caption style (the built-in placeholder takes the field's own font).
    AppText {
        objectName: "authFieldHint"
        x: field.leftPadding
        width: field.width - field.leftPadding - field.rightPadding
        anchors.verticalCenter: parent.verticalCenter
        visible: field.length === 0 && field.preeditText === ""
        text: field.hint
        font: AppTokens.caption
        color: AppTokens.muted
        elide: Text.ElideRight
    }

    MaterialIcon {
        objectName: "authFieldIcon"
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        name: field.prefixIcon
        size: 20
        width: 20
        height: 20
        color: AppTokens.muted
    }

    onTextEdited: changed(text)
    onAccepted: submitted(text)
}
