import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quelmar

// Counts one location of a count document: scan an item, give its counted quantity (typed,
// stepped, automatic 1 or spoken) and save it to the PC program.
ScanPageFrame {
    id: frame
    objectName: "WifiStockCountScanScreen"

    property var order: ({})
    property var location: ({})

    heading: "สแกนตรวจนับ"
    scanState: screenState
    scroller.objectName: "countBody"
    hasResult: screenState.hasItem
    scanField.hintText: "สแกนบาร์โค้ด / พิมพ์รหัสสินค้า"
    scanField.showCamera: false
    emptyPaddingX: 20
    emptyPaddingY: 28
    emptyState.badge: 64
    emptyState.iconSize: 32
    emptyState.iconGap: 8
    emptyState.hintGap: 8
    emptyState.text: "สแกนบาร์โค้ดเพื่อเริ่มนับ"
    emptyState.hint: "ยิงบาร์โค้ดด้วยเครื่องสแกน\nหรือแตะปุ่มกล้องด้านล่าง"

    WifiStockCountScanScreenState {
        id: screenState
        order: frame.order
        location: frame.location
        onFocusQtyRequested: {
            productCard.qtyField.forceActiveFocus()
            productCard.qtyField.selectAll()
        }
    }

    component TitleAction: KeyToolButton {
        id: titleAction
        property string iconName
        property string tip
        focusPolicy: Qt.TabFocus
        ToolTip.text: tip
        ToolTip.visible: hovered
        contentItem: MaterialIcon { name: titleAction.iconName; color: AppTokens.ink }
    }

    titleActions: [
        TitleAction {
            objectName: "itemListButton"
            iconName: "format_list_bulleted"
            tip: "รายการสินค้า"
            onClicked: screenState.openItemList()
        },
        TitleAction {
            objectName: "voiceSettingsButton"
            iconName: screenState.voiceEnabled ? "record_voice_over" : "voice_over_off"
            tip: "พูดใส่จำนวน"
            onClicked: voiceDialog.open()
        }
    ]

    // A labelled line of the context card.
    component ContextRow: RowLayout {
        property alias icon: rowIcon.name
        property alias label: rowLabel.text
        property alias value: rowValue.text
        property alias valueName: rowValue.objectName
        Layout.fillWidth: true
        spacing: 8
        MaterialIcon { id: rowIcon; size: 18; color: AppTokens.muted }
        AppText { id: rowLabel; font: AppTokens.caption; color: AppTokens.muted }
        AppText {
            id: rowValue
            Layout.fillWidth: true
            Layout.preferredWidth: 100
            horizontalAlignment: Text.AlignRight
            font: AppTokens.body
            color: AppTokens.ink
            elide: Text.ElideRight
        }
    }

    aboveScanField: [
        ContextRow {
            icon: "warehouse"
            label: "คลังสินค้า"
            value: screenState.warehouseText
            valueName: "warehouseText"
        },
        ContextRow {
            icon: "place"
            label: "ที่จัดเก็บ"
            value: screenState.locationText
            valueName: "locationText"
            Layout.bottomMargin: 4
        }
    ]
    belowScanField: AutoAddOnePill {
        on: screenState.autoAddOne
        onToggled: screenState.toggleAutoAddOne()
    }

    CountScanProductCard {
        id: productCard
        visible: screenState.hasItem
        Layout.fillWidth: true
        countState: screenState
    }

    // What the last save sent.
    ShadowedCard {
        objectName: "lastSavedCard"
        visible: screenState.hasLastSaved
        Layout.fillWidth: true
        implicitHeight: savedRow.implicitHeight + 28
        RowLayout {
            id: savedRow
            x: 16
            y: 14
            width: parent.width - 32
            spacing: 10
            MaterialIcon { name: "check_circle"; color: AppTokens.success }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.preferredWidth: 100
                spacing: 0
                AppText { text: "บันทึกล่าสุด"; font: AppTokens.caption; color: AppTokens.success }
                AppText {
                    objectName: "lastSavedName"
                    Layout.fillWidth: true
                    text: screenState.lastSavedName
                    font: AppTokens.body
                    color: AppTokens.ink
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                AppText {
                    Layout.fillWidth: true
                    text: screenState.lastSavedCode
                    font: AppTokens.caption
                    color: AppTokens.muted
                    elide: Text.ElideRight
                }
            }
            ColumnLayout {
                Layout.minimumWidth: implicitWidth
                spacing: 0
                AppText {
                    objectName: "lastSavedQty"
                    Layout.alignment: Qt.AlignRight
                    text: screenState.lastSavedQty
                    font.family: AppTokens.fontFamily
                    font.pixelSize: 18
                    font.weight: Font.Bold
                    color: AppTokens.success
                }
                AppText {
                    Layout.alignment: Qt.AlignRight
                    text: screenState.lastSavedUnit
                    font: AppTokens.caption
                    color: AppTokens.muted
                }
            }
        }
    }

    // Save and the camera.
    bottomActions: RowLayout {
        Layout.fillWidth: true
        spacing: 10
        ScanActionButton {
            objectName: "saveButton"
            label: "บันทึก"
            fontSize: 16
            onClicked: screenState.save()
        }
        ScanActionButton {
            objectName: "cameraButton"
            iconName: "photo_camera"
            tip: "สแกนด้วยกล้อง"
            onClicked: screenState.openCamera()
        }
    }

    CountVoiceSettingsDialog {
        id: voiceDialog
        countState: screenState
    }
}
