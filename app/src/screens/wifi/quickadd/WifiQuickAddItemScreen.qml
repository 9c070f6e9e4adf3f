import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quelmar

// Scan a code the PC program does not know yet and add it as a new item.
ScanPageFrame {
    id: page
    objectName: "WifiQuickAddItemScreen"
    heading: "สแกนเพิ่มสินค้า"
    scanState: screenState
    scroller.objectName: "quickAddList"
    hasResult: screenState.newItemCode !== ""
    scanBodyVisible: screenState.blockMessage === ""
    maxWidth: 528
    scanGap: 20
    scanField.objectName: "quickAddScanField"
    scanField.hintText: "สแกนบาร์โค้ดสินค้าใหม่"
    emptyCardName: "emptyState"
    emptyPaddingY: 56
    emptyState.badge: 84
    emptyState.badgeColor: Qt.rgba(0.161, 0.161, 0.157, 0.10)
    emptyState.iconSize: 40
    emptyState.icon: "add_box"
    emptyState.iconColor: AppTokens.ink
    emptyState.text: "สแกนบาร์โค้ดสินค้าใหม่"
    emptyState.hint: "ระบบจะเช็คให้ก่อนว่ามีสินค้านี้อยู่แล้วหรือยัง\nบาร์โค้ดที่ยิงจะถูกใช้เป็นรหัสสินค้า"

    WifiQuickAddItemScreenState { id: screenState }

    // The shop does not allow adding items, or the master data could not be loaded.
    insteadOfScanning: Flickable {
        id: blockedView
        objectName: "blockedView"
        contentWidth: width
        contentHeight: Math.max(height, blockedColumn.implicitHeight + 48)
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ColumnLayout {
            id: blockedColumn
            width: Math.min(blockedView.width, 560) - 48
            x: (blockedView.width - width) / 2
            y: Math.max(24, (blockedView.height - implicitHeight) / 2)
            spacing: 0
            MaterialIcon {
                Layout.alignment: Qt.AlignHCenter
                name: "lock"
                size: 56
                color: AppTokens.warning
            }
            AppText {
                Layout.topMargin: 16
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: "ใช้งานฟีเจอร์นี้ไม่ได้"
                font: AppTokens.titleMd
                color: AppTokens.ink
                wrapMode: Text.Wrap
            }
            AppText {
                objectName: "blockMessage"
                Layout.topMargin: 6
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: screenState.blockMessage
                font: AppTokens.caption
                color: AppTokens.captionColor
                wrapMode: Text.Wrap
            }
            KeyButton {
                id: retryButton
                objectName: "retryButton"
                Layout.topMargin: 24
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: retryText.implicitWidth + 24
                implicitHeight: 40
                background: Rectangle {
                    radius: 8
                    color: retryButton.down ? Qt.rgba(0.161, 0.161, 0.157, 0.08) : "transparent"
                }
                contentItem: AppText {
                    id: retryText
                    text: "ลองใหม่อีกครั้ง"
                    font: AppTokens.body
                    color: AppTokens.ink
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                onClicked: screenState.loadMaster()
            }
        }
    }

    // The new item.
    ShadowedCard {
        objectName: "formCard"
        visible: screenState.newItemCode !== ""
        Layout.fillWidth: true
        implicitHeight: formColumn.implicitHeight + 40
        ColumnLayout {
            id: formColumn
            x: 20
            y: 20
            width: parent.width - 40
            spacing: 0
            RowLayout {
                Layout.fillWidth: true
                spacing: 6
                MaterialIcon { name: "qr_code"; size: 18; color: AppTokens.ink }
                AppText {
                    objectName: "newItemCode"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 100
                    text: "รหัสสินค้า " + screenState.newItemCode
                    font: AppTokens.body
                    color: AppTokens.ink
                    wrapMode: Text.WrapAnywhere
                }
            }
            QuickAddFormField {
                objectName: "nameField"
                Layout.topMargin: 16
                Layout.fillWidth: true
                label: "ชื่อสินค้า *"
                text: screenState.name
                onEdited: (value) => screenState.name = value
            }
            QuickAddFormField {
                objectName: "descriptionField"
                Layout.topMargin: 12
                Layout.fillWidth: true
                label: "รายละเอียดเพิ่มเติม"
                text: screenState.description
                onEdited: (value) => screenState.description = value
            }
            QuickAddDropdown {
                objectName: "unitDropdown"
                Layout.topMargin: 12
                Layout.fillWidth: true
                label: "หน่วยนับ *"
                entries: screenState.unitOptions
                chosen: screenState.unitCode
                onPicked: (value) => screenState.unitCode = value
            }
            QuickAddDropdown {
                objectName: "groupDropdown"
                Layout.topMargin: 12
                Layout.fillWidth: true
                label: "กลุ่มสินค้า *"
                entries: screenState.groupOptions
                chosen: screenState.groupCode
                onPicked: (value) => screenState.groupCode = value
            }
            RowLayout {
                objectName: "priceRow"
                visible: screenState.allowSetPrice
                Layout.topMargin: 12
                Layout.fillWidth: true
                spacing: 12
                QuickAddFormField {
                    objectName: "salePriceField"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    label: "ราคาขาย"
                    numeric: true
                    text: screenState.salePrice
                    onEdited: (value) => screenState.salePrice = value
                }
                QuickAddFormField {
                    objectName: "costField"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    label: "ราคาทุน"
                    numeric: true
                    text: screenState.cost
                    onEdited: (value) => screenState.cost = value
                }
            }
            QuickAddPhotoRow {
                Layout.topMargin: 16
                Layout.fillWidth: true
                hasPhoto: screenState.hasPhoto
                photoSource: screenState.photoSource
                picking: screenState.picking
                onTakeRequested: screenState.takePhoto()
                onRemoveRequested: screenState.removePhoto()
            }
        }
    }

    KeyButton {
        id: saveButton
        objectName: "saveButton"
        visible: screenState.newItemCode !== ""
        Layout.fillWidth: true
        implicitHeight: 52
        focusPolicy: Qt.TabFocus
        ringRadius: 12
        background: Rectangle {
            radius: 12
            color: saveButton.down ? Qt.lighter(AppTokens.ink, 1.3) : AppTokens.ink
        }
        contentItem: Item {
            RowLayout {
                anchors.centerIn: parent
                spacing: 8
                MaterialIcon { name: "save"; size: 20; color: "white" }
                AppText {
                    text: "บันทึกสินค้าใหม่"
                    font: AppTokens.titleMd
                    color: "white"
                }
            }
        }
        onClicked: screenState.save()
    }
}
