import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quelmar

// The PC program's address: typed, or read from the QR code the PC program shows.
AuthScaffold {
    id: page
    objectName: "WifiUrlSettingScreen"

    // The first-run form offers the mode switch; the change form is left by going back.
    property bool showChangeMode: false

    busy: screenState.busy
    showBack: !showChangeMode && StackView.index > 0
    firstField: addressField
    title: "เชื่อมต่อกับคอมพิวเตอร์"
    subtitle: "ป้อนที่อยู่ของเครื่องที่ติดตั้งโปรแกรม Quelmar"

    WifiUrlSettingScreenState {
        id: screenState
    }

    AuthField {
        id: addressField
        objectName: "addressField"
        hint: "เช่น http://192.168.1.20:8080/"
        prefixIcon: "computer"
        keyboardType: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase
        keyboardAction: Qt.EnterKeyDone
        text: screenState.address
        onChanged: (text) => screenState.address = text
        onSubmitted: screenState.saveAndTest()
    }

    KeyButton {
        id: qrButton
        ringRadius: 12
        objectName: "scanQrButton"
        Layout.fillWidth: true
        Layout.topMargin: 12
        Layout.preferredHeight: 48
        background: Rectangle {
            radius: 12
            color: qrButton.down ? "#0d292928" : "transparent"
            border.width: 1
            border.color: AppTokens.border
        }
        contentItem: Item {
            Row {
                anchors.centerIn: parent
                spacing: 8
                MaterialIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "qr_code_scanner"
                    size: 20
                    color: AppTokens.ink
                }
                AppText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "สแกน QR จากหน้าจอคอมพิวเตอร์"
                    font: AppTokens.body
                    color: AppTokens.ink
                }
            }
        }
        onClicked: screenState.scanQr()
    }

    AuthPrimaryButton {
        objectName: "connectButton"
        Layout.topMargin: 24
        label: "เชื่อมต่อ"
        iconName: "link"
        pressAction: () => screenState.saveAndTest()
    }

    ChangeModeButton {
        Layout.topMargin: 8
        Layout.alignment: Qt.AlignHCenter
        visible: page.showChangeMode
    }
}
