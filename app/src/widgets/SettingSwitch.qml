import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quelmar

// A settings row: a title over a smaller second line, and a switch at the right.
RowLayout {
    id: settingRow
    property alias title: titleText.text
    property alias subtitle: subtitleText.text
    property alias checked: toggle.checked
    property alias toggleName: toggle.objectName
    signal toggled(bool value)
    Layout.fillWidth: true
    spacing: 8
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 2
        AppText {
            id: titleText
            Layout.fillWidth: true
            font: AppTokens.body
            color: AppTokens.bodyColor
            wrapMode: Text.Wrap
        }
        AppText {
            id: subtitleText
            Layout.fillWidth: true
            font: AppTokens.caption
            color: AppTokens.captionColor
            wrapMode: Text.Wrap
        }
    }
    KeySwitch {
        id: toggle
        onToggled: settingRow.toggled(checked)
    }
}
