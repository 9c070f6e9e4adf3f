import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quelmar

// Cloud sign-in: the shop's e-mail (asked for once, while no company record is stored),
// user name and password; three refusals in a row lock the form for 20 minutes.
AuthScaffold {
    id: page
    objectName: "LoginScreen"
    firstField: companyEmailField.visible ? companyEmailField : userField

    busy: screenState.busy
    title: "เข้าสู่ระบบ"
    subtitle: screenState.companyName

    LoginScreenState {
        id: screenState
        onFocusCompanyEmailRequested: companyEmailField.forceActiveFocus()
        onFocusUserCodeRequested: userField.forceActiveFocus()
        onFocusPasswordRequested: passwordField.forceActiveFocus()
    }

    Item {
        objectName: "companyEmailRow"
        visible: !screenState.asksCompanyEmail
        Layout.fillWidth: true
        implicitHeight: emailRow.implicitHeight

        Row {
            id: emailRow
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 6
            MaterialIcon {
                anchors.verticalCenter: parent.verticalCenter
                width: 18
                height: 18
                name: "verified"
                size: 18
                color: AppTokens.success
            }
            AppText {
                objectName: "companyEmail"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, emailRow.parent.width - 24)
                text: screenState.storedCompanyEmail
                font: AppTokens.body
                color: AppTokens.success
                elide: Text.ElideRight
            }
        }
    }

    AuthField {
        id: companyEmailField
        objectName: "companyEmailField"
        visible: screenState.asksCompanyEmail
        hint: "อีเมลบริษัท"
        prefixIcon: "business"
        keyboardType: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
        keyboardAction: Qt.EnterKeyNext
        text: screenState.companyEmail
        onChanged: (text) => screenState.companyEmail = text
        onSubmitted: userField.forceActiveFocus()
    }

    AuthField {
        id: userField
        objectName: "userCodeField"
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
        Layout.topMargin: 10
        label: "เข้าสู่ระบบ"
        iconName: "login"
        pressAction: () => screenState.login()
    }

    ChangeModeButton {
        Layout.alignment: Qt.AlignHCenter
    }
}
