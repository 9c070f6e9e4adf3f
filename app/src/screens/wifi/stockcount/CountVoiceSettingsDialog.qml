import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quelmar

// The three switches of counting by voice; each change is stored at once.
Dialog {
    id: dialog
    objectName: "voiceSettingsDialog"

    required property WifiStockCountScanScreenState countState

    parent: Overlay.overlay
    modal: true
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 420, 420)
    padding: 20


    PopupGuard { popup: dialog }

    background: Rectangle {
        color: "white"
        radius: AppTokens.borderRadius
    }

    header: AppText {
        topPadding: 20
        leftPadding: 20
        rightPadding: 20
        text: "พูดใส่จำนวน"
        font: AppTokens.titleMd
        color: AppTokens.titleColor
        wrapMode: Text.Wrap
    }

    contentItem: ColumnLayout {
        spacing: 12
        SettingSwitch {
            toggleName: "voiceEnabledSwitch"
            title: "เปิดพูดใส่จำนวน"
            subtitle: "ยิงบาร์โค้ดแล้วพูดจำนวนได้เลย"
            checked: dialog.countState.voiceEnabled
            onToggled: (value) => dialog.countState.voiceEnabled = value
        }
        SettingSwitch {
            toggleName: "voiceRepeatSwitch"
            title: "พูดทวนจำนวน"
            subtitle: "อ่านจำนวนที่ได้ยินกลับมาให้ฟัง"
            checked: dialog.countState.voiceRepeat
            onToggled: (value) => dialog.countState.voiceRepeat = value
        }
        SettingSwitch {
            toggleName: "voiceAutoSaveSwitch"
            title: "ได้จำนวนแล้วบันทึกเลย"
            subtitle: "ไม่ต้องกดปุ่มบันทึกเอง"
            checked: dialog.countState.voiceAutoSave
            onToggled: (value) => dialog.countState.voiceAutoSave = value
        }
    }

    footer: Item {
        implicitHeight: 56
        DialogTextButton {
            objectName: "closeVoiceSettings"
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            text: "ปิด"
            onClicked: dialog.close()
        }
    }
}
