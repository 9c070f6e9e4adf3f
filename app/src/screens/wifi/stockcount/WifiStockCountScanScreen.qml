import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quelmar

// Counts one location of a count document: scan an item, give its counted quantity (typed,
// stepped, automatic 1 or spoken) and save it to the PC program.
ScreenFrame {
    id: frame
    objectName: "WifiStockCountScanScreen"

    property var order: ({})
    property var location: ({})

    heading: "สแกนตรวจนับ"
    busy: screenState.busy

    WifiStockCountScanScreenState {
        id: screenState
        order: frame.order
        location: frame.location
        onFocusQtyRequested: {
            qtyField.forceActiveFocus()
            qtyField.selectAll()
        }
        onClearScanRequested: scanRow.field.clear()
        onFocusScanRequested: scanRow.field.forceActiveFocus()
    }

    component TitleAction: ToolButton {
        property alias iconName: glyph.name
        property string tip
        focusPolicy: Qt.NoFocus
        ToolTip.text: tip
        ToolTip.visible: hovered
        contentItem: MaterialIcon { id: glyph; color: AppTokens.ink }
    }

    actions: [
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
        },
        TitleAction {
            objectName: "scannerSettingsButton"
            iconName: "settings_remote"
            tip: "ตั้งค่าเครื่องยิงบาร์โค้ด"
            onClicked: screenState.openScannerSettings(frame)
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
        Text { id: rowLabel; font: AppTokens.caption; color: AppTokens.muted }
        Text {
            id: rowValue
            Layout.fillWidth: true
            Layout.preferredWidth: 100
            horizontalAlignment: Text.AlignRight
            font: AppTokens.body
            color: AppTokens.ink
            elide: Text.ElideRight
        }
    }

    // A caption over a bold figure with a small line below.
    component Figure: ColumnLayout {
        property alias caption: figureCaption.text
        property alias value: figureValue.text
        property alias valueColor: figureValue.color
        property alias valueName: figureValue.objectName
        property alias note: figureNote.text
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        spacing: 2
        Text { id: figureCaption; Layout.fillWidth: true; font: AppTokens.caption; color: AppTokens.muted; elide: Text.ElideRight }
        Text {
            id: figureValue
            Layout.fillWidth: true
            font.family: AppTokens.fontFamily
            font.pixelSize: 18
            font.weight: Font.Bold
            color: AppTokens.ink
            elide: Text.ElideRight
        }
        Text { id: figureNote; Layout.fillWidth: true; font: AppTokens.caption; color: AppTokens.muted; elide: Text.ElideRight }
    }

    // A round − or + button beside the quantity field.
    component StepButton: AbstractButton {
        id: stepButton
        property string iconName
        focusPolicy: Qt.NoFocus
        implicitWidth: 44
        implicitHeight: 44
        background: Rectangle {
            radius: width / 2
            color: stepButton.down ? AppTokens.page : "white"
            border.width: 1
            border.color: AppTokens.border
        }
        contentItem: MaterialIcon { name: stepButton.iconName; color: AppTokens.ink }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Flickable {
            id: scroller
            objectName: "countBody"
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: width
            contentHeight: body.implicitHeight + 32
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            ColumnLayout {
                id: body
                width: Math.min(scroller.width - 32, 620)
                x: (scroller.width - width) / 2
                y: 16
                spacing: 16

                // Where is counted, the scan field and the automatic quantity.
                ShadowedCard {
                    objectName: "contextCard"
                    Layout.fillWidth: true
                    implicitHeight: contextColumn.implicitHeight + 32
                    ColumnLayout {
                        id: contextColumn
                        x: 16
                        y: 16
                        width: parent.width - 32
                        spacing: 10
                        ContextRow {
                            icon: "warehouse"
                            label: "คลังสินค้า"
                            value: screenState.warehouseText
                            valueName: "warehouseText"
                        }
                        ContextRow {
                            icon: "place"
                            label: "ที่จัดเก็บ"
                            value: screenState.locationText
                            valueName: "locationText"
                        }
                        BarcodeScanField {
                            id: scanRow
                            Layout.fillWidth: true
                            Layout.topMargin: 4
                            detector: screenState.detector
                            hintText: "สแกนบาร์โค้ด / พิมพ์รหัสสินค้า"
                            manualTyping: screenState.manualTyping
                            showCamera: false
                            onToggleManualRequested: screenState.manualTyping = true
                            onCleared: screenState.resetViewData()
                        }
                        Rectangle {
                            id: autoPill
                            objectName: "autoAddOnePill"
                            readonly property bool on: screenState.autoAddOne
                            implicitWidth: pillText.implicitWidth + 28
                            implicitHeight: pillText.implicitHeight + 14
                            radius: height / 2
                            color: on ? AppTokens.lime : "white"
                            border.width: on ? 0 : 1
                            border.color: AppTokens.border
                            Text {
                                id: pillText
                                anchors.centerIn: parent
                                text: "เพิ่มทีละ 1 อัตโนมัติ"
                                font: AppTokens.label
                                color: autoPill.on ? AppTokens.inkOnLime : AppTokens.muted
                            }
                            TapHandler { onTapped: screenState.toggleAutoAddOne() }
                        }
                    }
                }

                // Nothing scanned yet.
                ShadowedCard {
                    objectName: "emptyCard"
                    visible: !screenState.hasItem
                    Layout.fillWidth: true
                    implicitHeight: emptyColumn.implicitHeight + 56
                    ColumnLayout {
                        id: emptyColumn
                        anchors.centerIn: parent
                        width: parent.width - 40
                        spacing: 8
                        Rectangle {
                            Layout.alignment: Qt.AlignHCenter
                            implicitWidth: 64
                            implicitHeight: 64
                            radius: 32
                            color: AppTokens.page
                            MaterialIcon { anchors.centerIn: parent; name: "qr_code_scanner"; size: 32; color: AppTokens.muted }
                        }
                        Text {
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignHCenter
                            text: "สแกนบาร์โค้ดเพื่อเริ่มนับ"
                            font: AppTokens.titleMd
                            color: AppTokens.ink
                            wrapMode: Text.Wrap
                        }
                        Text {
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignHCenter
                            text: "ยิงบาร์โค้ดด้วยเครื่องสแกน\nหรือแตะปุ่มกล้องด้านล่าง"
                            font: AppTokens.caption
                            color: AppTokens.muted
                            wrapMode: Text.Wrap
                        }
                    }
                }

                // The scanned item, its quantity and what the PC program knows of it.
                ShadowedCard {
                    objectName: "productCard"
                    visible: screenState.hasItem
                    Layout.fillWidth: true
                    implicitHeight: productColumn.implicitHeight + 32
                    ColumnLayout {
                        id: productColumn
                        x: 16
                        y: 16
                        width: parent.width - 32
                        spacing: 12

                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 12
                            ItemThumbnail {
                                Layout.alignment: Qt.AlignTop
                                size: 48
                                address: screenState.pictureAddress
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                Text {
                                    objectName: "itemCode"
                                    Layout.fillWidth: true
                                    text: screenState.itemCode
                                    font.family: AppTokens.fontFamily
                                    font.pixelSize: 13
                                    font.weight: Font.Bold
                                    color: AppTokens.muted
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                }
                                Text {
                                    objectName: "itemName"
                                    Layout.fillWidth: true
                                    Layout.preferredWidth: 100
                                    text: screenState.itemName
                                    font.family: AppTokens.fontFamily
                                    font.pixelSize: 15
                                    font.weight: Font.Bold
                                    color: AppTokens.ink
                                    wrapMode: Text.Wrap
                                    maximumLineCount: 2
                                    elide: Text.ElideRight
                                }
                                Rectangle {
                                    objectName: "groupChip"
                                    visible: screenState.groupName !== ""
                                    Layout.topMargin: 2
                                    implicitWidth: groupText.implicitWidth + 16
                                    implicitHeight: groupText.implicitHeight + 6
                                    radius: 8
                                    color: AppTokens.page
                                    Text {
                                        id: groupText
                                        anchors.centerIn: parent
                                        text: screenState.groupName
                                        font: AppTokens.caption
                                        color: AppTokens.muted
                                    }
                                }
                            }
                        }

                        Rectangle {
                            objectName: "excessNote"
                            visible: screenState.excess
                            Layout.fillWidth: true
                            implicitHeight: excessRow.implicitHeight + 20
                            radius: 12
                            color: Qt.rgba(0.961, 0.620, 0.043, 0.12)
                            border.width: 1
                            border.color: Qt.rgba(0.961, 0.620, 0.043, 0.5)
                            RowLayout {
                                id: excessRow
                                anchors.fill: parent
                                anchors.margins: 10
                                spacing: 8
                                MaterialIcon { name: "warning"; size: 20; color: AppTokens.warning }
                                Text {
                                    Layout.fillWidth: true
                                    Layout.preferredWidth: 100
                                    text: "สินค้านี้ไม่อยู่ในเอกสาร จะถูกบันทึกเป็น \"ของเกิน\""
                                    font: AppTokens.caption
                                    color: "#92400e"
                                    wrapMode: Text.Wrap
                                }
                            }
                        }

                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 8
                            Text { text: "จำนวนที่นับ"; font: AppTokens.caption; color: AppTokens.muted }
                            RowLayout {
                                Layout.fillWidth: true
                                spacing: 10
                                StepButton {
                                    objectName: "minusButton"
                                    iconName: "remove"
                                    onClicked: screenState.stepQty(-1)
                                }
                                TextField {
                                    id: qtyField
                                    objectName: "qtyField"
                                    Layout.fillWidth: true
                                    implicitHeight: 56
                                    topPadding: 0
                                    bottomPadding: 0
                                    horizontalAlignment: TextInput.AlignHCenter
                                    verticalAlignment: TextInput.AlignVCenter
                                    font: AppTokens.kpiNumber
                                    color: AppTokens.ink
                                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                                    validator: RegularExpressionValidator { regularExpression: /[0-9.]*/ }
                                    text: screenState.qtyText
                                    onTextEdited: screenState.qtyText = text
                                    // Not `accepted`: a spoken quantity may not pass the validator.
                                    Keys.onReturnPressed: screenState.save()
                                    Keys.onEnterPressed: screenState.save()
                                    background: Rectangle {
                                        radius: 14
                                        color: AppTokens.page
                                        border.width: 1
                                        border.color: qtyField.activeFocus ? AppTokens.ink : AppTokens.border
                                    }
                                }
                                StepButton {
                                    objectName: "plusButton"
                                    iconName: "add"
                                    onClicked: screenState.stepQty(1)
                                }
                            }

                            // Counting by voice.
                            RowLayout {
                                objectName: "micRow"
                                visible: screenState.voiceEnabled
                                Layout.fillWidth: true
                                spacing: 10
                                Rectangle {
                                    objectName: "micButton"
                                    implicitWidth: 44
                                    implicitHeight: 44
                                    radius: 22
                                    color: screenState.listening ? AppTokens.lime : "white"
                                    border.width: screenState.listening ? 0 : 1
                                    border.color: AppTokens.border
                                    MaterialIcon {
                                        anchors.centerIn: parent
                                        name: screenState.listening ? "mic" : "mic_none"
                                        outlined: !screenState.listening
                                        color: screenState.listening ? AppTokens.inkOnLime : AppTokens.ink
                                    }
                                    TapHandler {
                                        onTapped: screenState.listening ? screenState.stopListening() : screenState.startListening()
                                    }
                                }
                                Text {
                                    objectName: "voiceLine"
                                    Layout.fillWidth: true
                                    Layout.preferredWidth: 100
                                    text: screenState.voiceMessage !== "" ? screenState.voiceMessage
                                                                          : "แตะไมค์แล้วพูดจำนวน เช่น \"สิบสอง\""
                                    font: AppTokens.caption
                                    color: AppTokens.muted
                                    wrapMode: Text.Wrap
                                }
                            }
                        }

                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 8
                            Figure {
                                caption: "คงเหลือ"
                                value: screenState.onhandText
                                valueName: "onhandValue"
                                note: screenState.unitName
                            }
                            Figure {
                                caption: "ตรวจนับแล้ว"
                                value: screenState.countedText
                                valueName: "countedValue"
                                valueColor: screenState.countedColor
                                note: screenState.unitName
                            }
                            Figure {
                                caption: "ราคาขาย"
                                value: screenState.priceText
                                valueName: "priceValue"
                                note: "บาท"
                            }
                        }
                    }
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
                            Text { text: "บันทึกล่าสุด"; font: AppTokens.caption; color: AppTokens.success }
                            Text {
                                objectName: "lastSavedName"
                                Layout.fillWidth: true
                                text: screenState.lastSavedName
                                font: AppTokens.body
                                color: AppTokens.ink
                                elide: Text.ElideRight
                                maximumLineCount: 1
                            }
                            Text {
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
                            Text {
                                objectName: "lastSavedQty"
                                Layout.alignment: Qt.AlignRight
                                text: screenState.lastSavedQty
                                font.family: AppTokens.fontFamily
                                font.pixelSize: 18
                                font.weight: Font.Bold
                                color: AppTokens.success
                            }
                            Text {
                                Layout.alignment: Qt.AlignRight
                                text: screenState.lastSavedUnit
                                font: AppTokens.caption
                                color: AppTokens.muted
                            }
                        }
                    }
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: AppTokens.border
        }

        // Save and the camera.
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: bottomRow.implicitHeight + 24
            color: "white"
            RowLayout {
                id: bottomRow
                width: Math.min(parent.width - 32, 620)
                x: (parent.width - width) / 2
                y: 12
                spacing: 10
                AbstractButton {
                    id: saveButton
                    objectName: "saveButton"
                    Layout.fillWidth: true
                    implicitHeight: 48
                    focusPolicy: Qt.NoFocus
                    background: Rectangle {
                        radius: 14
                        color: saveButton.down ? Qt.darker(AppTokens.lime, 1.1) : AppTokens.lime
                    }
                    contentItem: Text {
                        text: "บันทึก"
                        font.family: AppTokens.fontFamily
                        font.pixelSize: 16
                        font.weight: Font.Bold
                        color: AppTokens.inkOnLime
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                    onClicked: screenState.save()
                }
                AbstractButton {
                    id: cameraButton
                    objectName: "cameraButton"
                    implicitWidth: 48
                    implicitHeight: 48
                    focusPolicy: Qt.NoFocus
                    ToolTip.text: "สแกนด้วยกล้อง"
                    ToolTip.visible: hovered
                    background: Rectangle {
                        radius: 14
                        color: cameraButton.down ? Qt.darker(AppTokens.lime, 1.1) : AppTokens.lime
                    }
                    contentItem: MaterialIcon { name: "photo_camera"; color: AppTokens.inkOnLime }
                    onClicked: screenState.openCamera()
                }
            }
        }
    }

    CountVoiceSettingsDialog {
        id: voiceDialog
        countState: screenState
    }
}
