import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quelmar

// Scan a code the PC program does not know yet and add it as a new item.
ScreenFrame {
    id: page
    objectName: "WifiQuickAddItemScreen"
    heading: "สแกนเพิ่มสินค้า"
    busy: screenState.busy
    actions: ToolButton {
        objectName: "scannerSettingsButton"
        focusPolicy: Qt.NoFocus
        ToolTip.text: "ตั้งค่าเครื่องยิงบาร์โค้ด"
        ToolTip.visible: hovered
        contentItem: MaterialIcon { name: "settings_remote"; color: AppTokens.ink }
        onClicked: screenState.openScannerSettings(page)
    }

    WifiQuickAddItemScreenState {
        id: screenState
        onClearScanRequested: scanRow.field.clear()
        onFocusScanRequested: scanRow.field.forceActiveFocus()
    }

    // A labelled text field of the form.
    component FormField: ColumnLayout {
        id: fieldRoot
        property string label
        property bool numeric: false
        property alias text: input.text
        signal edited(string text)
        spacing: 4
        Text {
            text: fieldRoot.label
            font: AppTokens.caption
            color: AppTokens.captionColor
        }
        TextField {
            id: input
            objectName: "input"
            Layout.fillWidth: true
            implicitHeight: 48
            leftPadding: 12
            rightPadding: 12
            topPadding: 0
            bottomPadding: 0
            verticalAlignment: TextInput.AlignVCenter
            font: AppTokens.body
            color: AppTokens.bodyColor
            inputMethodHints: fieldRoot.numeric ? Qt.ImhFormattedNumbersOnly : Qt.ImhNone
            background: Rectangle {
                radius: 12
                color: AppTokens.page
                border.width: 1
                border.color: input.activeFocus ? AppTokens.ink : AppTokens.border
            }
            onTextEdited: fieldRoot.edited(text)
        }
    }

    // A labelled dropdown of the form: entries are maps of "value" and "text".
    component FormDropdown: ColumnLayout {
        id: dropRoot
        property string label
        property var entries: []
        property string chosen
        readonly property string shownText: combo.displayText
        signal picked(string value)
        spacing: 4
        Text {
            text: dropRoot.label
            font: AppTokens.caption
            color: AppTokens.captionColor
        }
        ComboBox {
            id: combo
            objectName: "combo"
            Layout.fillWidth: true
            implicitHeight: 48
            topInset: 0
            bottomInset: 0
            model: dropRoot.entries
            // An open list covers the page: a scan meanwhile starts nothing.
            PopupGuard { popup: combo.popup }
            textRole: "text"
            valueRole: "value"
            // Re-read when the entries change as well as when the choice does.
            currentIndex: { void count; return indexOfValue(dropRoot.chosen) }
            font: AppTokens.body
            background: Rectangle {
                radius: 12
                color: AppTokens.page
                border.width: 1
                border.color: combo.activeFocus ? AppTokens.ink : AppTokens.border
            }
            contentItem: Text {
                leftPadding: 12
                rightPadding: combo.indicator ? combo.indicator.width : 0
                text: combo.displayText
                font: AppTokens.body
                color: AppTokens.bodyColor
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
            }
            onActivated: (index) => dropRoot.picked(valueAt(index))
        }
    }

    // Shop does not allow adding items, or the master data could not be loaded.
    Flickable {
        id: blockedView
        objectName: "blockedView"
        visible: screenState.blockMessage !== ""
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, 560)
        height: parent.height
        contentWidth: width
        contentHeight: Math.max(height, blockedColumn.implicitHeight + 48)
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ColumnLayout {
            id: blockedColumn
            x: 24
            width: blockedView.width - 48
            y: Math.max(24, (blockedView.height - implicitHeight) / 2)
            spacing: 0
            MaterialIcon {
                Layout.alignment: Qt.AlignHCenter
                name: "lock"
                size: 56
                color: AppTokens.warning
            }
            Text {
                Layout.topMargin: 16
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: "ใช้งานฟีเจอร์นี้ไม่ได้"
                font: AppTokens.titleMd
                color: AppTokens.ink
                wrapMode: Text.Wrap
            }
            Text {
                objectName: "blockMessage"
                Layout.topMargin: 6
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: screenState.blockMessage
                font: AppTokens.caption
                color: AppTokens.captionColor
                wrapMode: Text.Wrap
            }
            AbstractButton {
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
                contentItem: Text {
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

    Flickable {
        id: list
        objectName: "quickAddList"
        visible: !blockedView.visible
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, 560)
        height: parent.height
        contentWidth: width
        contentHeight: column.implicitHeight + 32
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ColumnLayout {
            id: column
            x: 16
            y: 16
            width: list.width - 32
            spacing: 0

            BarcodeScanField {
                id: scanRow
                objectName: "quickAddScanField"
                Layout.fillWidth: true
                detector: screenState.detector
                hintText: "สแกนบาร์โค้ดสินค้าใหม่"
                manualTyping: screenState.manualTyping
                showCamera: true
                onToggleManualRequested: screenState.manualTyping = true
                onCameraRequested: screenState.openCamera()
                onCleared: screenState.dropNewItemCode()
            }

            // Waiting for a scan.
            ShadowedCard {
                objectName: "emptyState"
                visible: screenState.newItemCode === ""
                Layout.topMargin: 20
                Layout.fillWidth: true
                implicitHeight: emptyColumn.implicitHeight + 112
                ColumnLayout {
                    id: emptyColumn
                    x: 24
                    y: 56
                    width: parent.width - 48
                    spacing: 12
                    Rectangle {
                        Layout.alignment: Qt.AlignHCenter
                        implicitWidth: 84
                        implicitHeight: 84
                        radius: 42
                        color: Qt.rgba(0.161, 0.161, 0.157, 0.10)
                        MaterialIcon { anchors.centerIn: parent; name: "add_box"; size: 40; color: AppTokens.ink }
                    }
                    Text {
                        Layout.alignment: Qt.AlignHCenter
                        text: "สแกนบาร์โค้ดสินค้าใหม่"
                        font: AppTokens.titleMd
                        color: AppTokens.ink
                    }
                    Text {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: "ระบบจะเช็คให้ก่อนว่ามีสินค้านี้อยู่แล้วหรือยัง\nบาร์โค้ดที่ยิงจะถูกใช้เป็นรหัสสินค้า"
                        font: AppTokens.caption
                        color: AppTokens.captionColor
                        wrapMode: Text.Wrap
                    }
                }
            }

            // The new item.
            ShadowedCard {
                objectName: "formCard"
                visible: screenState.newItemCode !== ""
                Layout.topMargin: 20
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
                        Text {
                            objectName: "newItemCode"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 100
                            text: "รหัสสินค้า " + screenState.newItemCode
                            font: AppTokens.body
                            color: AppTokens.ink
                            wrapMode: Text.WrapAnywhere
                        }
                    }
                    FormField {
                        objectName: "nameField"
                        Layout.topMargin: 16
                        Layout.fillWidth: true
                        label: "ชื่อสินค้า *"
                        text: screenState.name
                        onEdited: (value) => screenState.name = value
                    }
                    FormField {
                        objectName: "descriptionField"
                        Layout.topMargin: 12
                        Layout.fillWidth: true
                        label: "รายละเอียดเพิ่มเติม"
                        text: screenState.description
                        onEdited: (value) => screenState.description = value
                    }
                    FormDropdown {
                        objectName: "unitDropdown"
                        Layout.topMargin: 12
                        Layout.fillWidth: true
                        label: "หน่วยนับ *"
                        entries: screenState.unitOptions
                        chosen: screenState.unitCode
                        onPicked: (value) => screenState.unitCode = value
                    }
                    FormDropdown {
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
                        FormField {
                            objectName: "salePriceField"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            label: "ราคาขาย"
                            numeric: true
                            text: screenState.salePrice
                            onEdited: (value) => screenState.salePrice = value
                        }
                        FormField {
                            objectName: "costField"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            label: "ราคาทุน"
                            numeric: true
                            text: screenState.cost
                            onEdited: (value) => screenState.cost = value
                        }
                    }
                    // The optional photo.
                    RowLayout {
                        objectName: "photoRow"
                        Layout.topMargin: 16
                        Layout.fillWidth: true
                        spacing: 12
                        Rectangle {
                            implicitWidth: 64
                            implicitHeight: 64
                            radius: 12
                            color: AppTokens.page
                            clip: true
                            Image {
                                objectName: "photo"
                                anchors.fill: parent
                                visible: screenState.hasPhoto
                                source: screenState.photoSource
                                fillMode: Image.PreserveAspectCrop
                                asynchronous: true
                            }
                            // Rounds the photo's corners: a frame in the card's white whose inner
                            // edge is the square's own rounded outline (the clip keeps the rest).
                            Rectangle {
                                visible: screenState.hasPhoto
                                anchors.centerIn: parent
                                width: parent.width + 16
                                height: parent.height + 16
                                radius: parent.radius + 8
                                color: "transparent"
                                border.width: 8
                                border.color: "white"
                            }
                            MaterialIcon {
                                anchors.centerIn: parent
                                visible: !screenState.hasPhoto
                                name: "image"
                                color: AppTokens.muted
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Text {
                                text: "รูปสินค้า (ไม่บังคับ)"
                                font: AppTokens.caption
                                color: AppTokens.captionColor
                            }
                            AbstractButton {
                                id: photoButton
                                objectName: "takePhotoButton"
                                focusPolicy: Qt.NoFocus
                                implicitWidth: photoButtonRow.implicitWidth + 16
                                implicitHeight: 36
                                background: Rectangle {
                                    radius: 8
                                    color: photoButton.down ? Qt.rgba(0.161, 0.161, 0.157, 0.08) : "transparent"
                                }
                                contentItem: Item {
                                    RowLayout {
                                        id: photoButtonRow
                                        anchors.centerIn: parent
                                        spacing: 6
                                        MaterialIcon { name: "photo_camera"; size: 18; color: AppTokens.ink }
                                        Text {
                                            text: screenState.hasPhoto ? "ถ่ายใหม่" : "ถ่ายรูป"
                                            font: AppTokens.body
                                            color: AppTokens.ink
                                        }
                                    }
                                }
                                onClicked: screenState.takePhoto()
                            }
                        }
                        ToolButton {
                            objectName: "removePhotoButton"
                            visible: screenState.hasPhoto
                            focusPolicy: Qt.NoFocus
                            ToolTip.text: "ลบรูป"
                            ToolTip.visible: hovered
                            contentItem: MaterialIcon { name: "close"; size: 18; color: AppTokens.danger }
                            onClicked: screenState.removePhoto()
                        }
                    }
                }
            }

            AbstractButton {
                id: saveButton
                objectName: "saveButton"
                visible: screenState.newItemCode !== ""
                Layout.topMargin: 16
                Layout.fillWidth: true
                implicitHeight: 52
                focusPolicy: Qt.NoFocus
                background: Rectangle {
                    radius: 12
                    color: saveButton.down ? Qt.lighter(AppTokens.ink, 1.3) : AppTokens.ink
                }
                contentItem: Item {
                    RowLayout {
                        anchors.centerIn: parent
                        spacing: 8
                        MaterialIcon { name: "save"; size: 20; color: "white" }
                        Text {
                            text: "บันทึกสินค้าใหม่"
                            font: AppTokens.titleMd
                            color: "white"
                        }
                    }
                }
                onClicked: screenState.save()
            }
        }
    }
}
