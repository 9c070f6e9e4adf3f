import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quelmar

// Wi-Fi sign-in: the PC address status block, user code and password.
AuthScaffold {
    id: page
    objectName: "WifiLoginScreen"

    busy: screenState.busy
    firstField: userField
    title: "เข้าสู่ระบบ"
    subtitle: "Wi-Fi Connect"

    WifiLoginScreenState {
        id: screenState
        onFocusUserCodeRequested: userField.forceActiveFocus()
        onFocusPasswordRequested: passwordField.forceActiveFocus()
    }

    // The status block: the stored address and whether the PC program answers.
    KeyButton {
        id: pill
        ringRadius: 12
        objectName: "serverPill"
        Layout.fillWidth: true
        implicitHeight: pillColumn.implicitHeight + 20
        background: Rectangle {
            radius: 12
            color: Qt.rgba(screenState.pillColor.r, screenState.pillColor.g, screenState.pillColor.b, pill.down ? 0.14 : 0.08)
        }
        contentItem: Item {
            ColumnLayout {
                id: pillColumn
                anchors.centerIn: parent
                width: parent.width - 24
                spacing: 2
                RowLayout {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.maximumWidth: parent.width
                    spacing: 6
                    MaterialIcon {
                        name: screenState.pillIcon
                        size: 18
                        color: screenState.pillColor
                    }
                    AppText {
                        objectName: "pillTitle"
                        Layout.maximumWidth: pillColumn.width - 24
                        text: screenState.pillTitle
                        font.family: AppTokens.caption.family
                        font.pixelSize: AppTokens.caption.pixelSize
                        font.weight: Font.DemiBold
                        color: screenState.pillColor
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                }
                AppText {
                    objectName: "pillSubtitle"
                    Layout.alignment: Qt.AlignHCenter
                    text: screenState.pillSubtitle
                    font: AppTokens.caption
                    color: AppTokens.muted
                }
            }
        }
        onClicked: screenState.tapPill()
    }

    AuthField {
        id: userField
        objectName: "userCodeField"
        Layout.topMargin: 24
        hint: "ชื่อผู้ใช้งาน"
        prefixIcon: "person"
        keyboardAction: Qt.EnterKeyNext
        text: screenState.userCode
        onChanged: (text) => screenState.userCode = text
        onSubmitted: passwordField.forceActiveFocus()
    }

    AuthField {
        id: passwordField
        objectName: "passwordField"
        Layout.topMargin: 12
        hint: "รหัสผ่าน"
        prefixIcon: "lock"
        obscure: true
        keyboardAction: Qt.EnterKeyDone
        text: screenState.password
        onChanged: (text) => screenState.password = text
        onSubmitted: screenState.login()
    }

    AuthPrimaryButton {
        objectName: "loginButton"
        Layout.topMargin: 24
        label: "เข้าสู่ระบบ"
        iconName: "login"
        pressAction: () => screenState.login()
    }

    KeyButton {
        id: settingsButton
        objectName: "connectionSettingsButton"
        Layout.topMargin: 8
        Layout.alignment: Qt.AlignHCenter
        implicitWidth: settingsLabel.implicitWidth + 24
        implicitHeight: 40
        background: Rectangle {
            radius: 8
            color: settingsButton.down ? "#14292928" : "transparent"
        }
        contentItem: AppText {
            id: settingsLabel
            text: "ตั้งค่าการเชื่อมต่อ"
            font: AppTokens.body
            color: AppTokens.ink
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        onClicked: screenState.openUrlSetting()
    }

    ChangeModeButton {
        Layout.alignment: Qt.AlignHCenter
    }
}
