import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quelmar

// The scanner settings and test dialog: the two scanner switches and the codes the
// screen's detector receives while it is open, newest first.
Dialog {
    id: dialog
    objectName: "scannerSettingsDialog"

    property BarcodeInput detector
    property ScannerSettingsDialogState dialogState: ScannerSettingsDialogState {
        detector: dialog.detector
    }


    modal: true
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 420, 420)
    height: Math.min(implicitHeight, parent ? parent.height - 48 : implicitHeight)
    padding: 20

    // The dialog takes the keys (a test scan's Enter presses nothing in it) and gives the focus
    // back to the page's field when it closes.
    PopupFocus { popup: dialog }

    background: Rectangle {
        color: "white"
        radius: AppTokens.borderRadius
    }

    header: RowLayout {
        spacing: 8
        MaterialIcon {
            Layout.leftMargin: 20
            Layout.topMargin: 20
            name: "settings_remote"
            size: 24
            color: AppTokens.ink
        }
        AppText {
            Layout.topMargin: 20
            Layout.rightMargin: 20
            Layout.fillWidth: true
            text: "ตั้งค่าเครื่องยิงบาร์โค้ด"
            font: AppTokens.titleMd
            color: AppTokens.titleColor
            wrapMode: Text.Wrap
        }
    }

    contentItem: ScrollView {
        id: scroll
        clip: true
        contentWidth: availableWidth
        implicitHeight: column.implicitHeight

        ColumnLayout {
            id: column
            width: scroll.availableWidth
            spacing: 12

            SettingSwitch {
                objectName: "wedgeSwitch"
                toggleName: "wedgeToggle"
                title: "รับค่าจากเครื่องยิง"
                subtitle: "เครื่องยิงที่ต่อแบบคีย์บอร์ด (Bluetooth HID) ยิงได้แม้เคอร์เซอร์ไม่ได้อยู่ในช่องสแกน"
                checked: dialog.dialogState.wedgeEnabled
                onToggled: (value) => dialog.dialogState.setWedgeEnabled(value)
            }

            SettingSwitch {
                objectName: "hideKeyboardSwitch"
                title: "ซ่อนคีย์บอร์ดบนจอ"
                subtitle: "เหมาะกับคนที่ใช้เครื่องยิงอย่างเดียว คีย์บอร์ดจะได้ไม่บังข้อมูลสินค้า"
                checked: dialog.dialogState.hideSoftKeyboard
                onToggled: (value) => dialog.dialogState.setHideSoftKeyboard(value)
            }

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 1
                color: AppTokens.border
            }

            AppText {
                Layout.fillWidth: true
                text: "ทดสอบเครื่องยิง"
                font: AppTokens.titleMd
                color: AppTokens.titleColor
            }

            AppText {
                Layout.fillWidth: true
                text: "ยิงบาร์โค้ดใดก็ได้ตอนนี้ — ค่าที่เครื่องส่งมาจะขึ้นด้านล่าง ถ้าไม่ขึ้นเลย แปลว่าเครื่องยังไม่ได้ตั้งเป็นโหมดคีย์บอร์ด (HID)"
                font: AppTokens.caption
                color: AppTokens.captionColor
                wrapMode: Text.Wrap
            }

            Rectangle {
                objectName: "waitingBox"
                visible: eventRows.count === 0
                Layout.fillWidth: true
                implicitHeight: 48
                radius: 12
                color: AppTokens.page
                AppText {
                    anchors.fill: parent
                    anchors.margins: 12
                    verticalAlignment: Text.AlignVCenter
                    text: "รอรับค่าจากเครื่องยิง..."
                    font: AppTokens.body
                    color: AppTokens.captionColor
                }
            }

            Repeater {
                id: eventRows
                objectName: "eventRows"
                model: dialog.dialogState.events
                delegate: Rectangle {
                    id: eventRow
                    required property string code
                    required property bool readable
                    required property bool uncertain
                    required property string detail
                    required property string layoutNote
                    objectName: "eventRow"
                    Layout.fillWidth: true
                    implicitHeight: rowColumn.implicitHeight + 20
                    radius: 12
                    color: AppTokens.page

                    ColumnLayout {
                        id: rowColumn
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.margins: 12
                        spacing: 2
                        RowLayout {
                            spacing: 6
                            MaterialIcon {
                                objectName: "eventIcon"
                                name: !eventRow.readable ? "error" : eventRow.uncertain ? "warning" : "check_circle"
                                size: 18
                                color: !eventRow.readable ? AppTokens.danger
                                     : eventRow.uncertain ? AppTokens.warning : AppTokens.success
                            }
                            AppText {
                                objectName: "eventCode"
                                Layout.fillWidth: true
                                text: eventRow.code
                                font.family: AppTokens.fontFamily
                                font.pixelSize: AppTokens.body.pixelSize
                                font.weight: Font.DemiBold
                                color: AppTokens.bodyColor
                                wrapMode: Text.WrapAnywhere
                            }
                        }
                        AppText {
                            objectName: "eventDetail"
                            Layout.fillWidth: true
                            text: eventRow.detail
                            font: AppTokens.caption
                            color: AppTokens.captionColor
                        }
                        // Why the code differs from what the keyboard layout made of the keys.
                        AppText {
                            objectName: "eventLayoutNote"
                            visible: eventRow.layoutNote.length > 0
                            Layout.fillWidth: true
                            text: eventRow.layoutNote
                            font: AppTokens.caption
                            color: eventRow.uncertain ? AppTokens.warning : AppTokens.captionColor
                            wrapMode: Text.Wrap
                        }
                    }
                }
            }
        }
    }

    footer: Item {
        implicitHeight: 56
        DialogTextButton {
            objectName: "closeButton"
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            text: "ปิด"
            onClicked: dialog.close()
        }
    }

    onClosed: dialogState.close()
}
