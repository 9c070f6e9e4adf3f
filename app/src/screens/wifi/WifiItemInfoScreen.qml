import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quelmar

// Scan to check: the product, its stock in this warehouse, its locations and its picture.
ScreenFrame {
    id: page
    objectName: "WifiItemInfoScreen"
    heading: "สแกนตรวจสอบ"
    busy: screenState.busy
    actions: ToolButton {
        objectName: "scannerSettingsButton"
        focusPolicy: Qt.NoFocus
        ToolTip.text: "ตั้งค่าเครื่องยิงบาร์โค้ด"
        ToolTip.visible: hovered
        contentItem: MaterialIcon { name: "settings_remote"; color: AppTokens.ink }
        onClicked: screenState.openScannerSettings(page)
    }

    WifiItemInfoScreenState {
        id: screenState
        onShowCodeRequested: (code) => scanRow.field.text = code
        onResetInputRequested: {
            scanRow.field.clear()
            scanRow.field.forceActiveFocus()
        }
    }

    // A label over a large value with its unit and an optional health badge.
    component Stat: ColumnLayout {
        property string caption
        property string value
        property string unit
        property color tint: AppTokens.ink
        property string badge
        spacing: 4
        Text {
            text: parent.caption
            font: AppTokens.caption
            color: AppTokens.muted
            Layout.fillWidth: true
            elide: Text.ElideRight
        }
        RowLayout {
            spacing: 4
            Layout.fillWidth: true
            Text {
                objectName: "statValue"
                text: parent.parent.value
                font: AppTokens.kpiNumber
                lineHeight: AppTokens.kpiLineHeight
                color: parent.parent.tint
            }
            Text {
                id: unitText
                Layout.alignment: Qt.AlignBaseline
                visible: text !== ""
                text: parent.parent.unit
                font: AppTokens.caption
                color: AppTokens.muted
            }
        }
        Rectangle {
            objectName: "statBadge"
            visible: parent.badge !== ""
            implicitWidth: badgeText.implicitWidth + 16
            implicitHeight: badgeText.implicitHeight + 4
            radius: 999
            color: Qt.rgba(parent.tint.r, parent.tint.g, parent.tint.b, 0.12)
            Text {
                id: badgeText
                anchors.centerIn: parent
                text: parent.parent.badge
                font.family: AppTokens.fontFamily
                font.pixelSize: 12
                font.weight: Font.DemiBold
                color: parent.parent.tint
            }
        }
    }

    component MiniInfo: ColumnLayout {
        property string caption
        property string value
        spacing: 2
        Text { text: parent.caption; font: AppTokens.caption; color: AppTokens.muted }
        Text { text: parent.value; font: AppTokens.body; color: AppTokens.ink; Layout.fillWidth: true; elide: Text.ElideRight }
    }

    // The current picture: a photo of this device, the PC program's picture, or the placeholder.
    component Picture: Rectangle {
        property real cornerRadius: 12
        radius: cornerRadius
        color: AppTokens.page
        clip: true
        Image {
            anchors.fill: parent
            visible: screenState.photoSource !== ""
            source: screenState.photoSource
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
        }
        RoundedNetworkImage {
            id: serverPicture
            anchors.fill: parent
            visible: screenState.photoSource === "" && screenState.serverPictureAddress !== ""
            address: screenState.serverPictureAddress
            radius: parent.cornerRadius
        }
        MaterialIcon {
            anchors.centerIn: parent
            visible: screenState.photoSource === ""
                     && (screenState.serverPictureAddress === "" || serverPicture.status !== RoundedNetworkImage.Ready)
            name: "inventory_2"
            outlined: true
            color: AppTokens.muted
        }
    }

    Flickable {
        id: list
        objectName: "itemInfoList"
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
                objectName: "itemScanField"
                Layout.fillWidth: true
                detector: screenState.detector
                hintText: "สแกน / พิมพ์บาร์โค้ด"
                manualTyping: screenState.manualTyping
                onToggleManualRequested: screenState.manualTyping = true
                onCameraRequested: screenState.openCamera()
            }

            // No product yet.
            ShadowedCard {
                objectName: "emptyState"
                visible: !screenState.hasProduct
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
                        MaterialIcon { anchors.centerIn: parent; name: "qr_code_scanner"; size: 40; color: AppTokens.ink }
                    }
                    Text {
                        Layout.alignment: Qt.AlignHCenter
                        text: "สแกนเพื่อตรวจสอบสินค้า"
                        font: AppTokens.titleMd
                        color: AppTokens.ink
                    }
                    Text {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: "ยิงด้วยเครื่องสแกน แตะปุ่มกล้อง หรือพิมพ์บาร์โค้ดด้านบน\nเพื่อดูยอดคงเหลือ ราคา และที่จัดเก็บ"
                        font: AppTokens.caption
                        color: AppTokens.muted
                        wrapMode: Text.Wrap
                    }
                }
            }

            // The product card.
            ShadowedCard {
                objectName: "productCard"
                visible: screenState.hasProduct
                Layout.topMargin: 20
                Layout.fillWidth: true
                implicitHeight: productColumn.implicitHeight + 40
                ColumnLayout {
                    id: productColumn
                    x: 20
                    y: 20
                    width: parent.width - 40
                    spacing: 0
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 14
                        Picture {
                            Layout.preferredWidth: 78
                            Layout.preferredHeight: 78
                            TapHandler { onTapped: fullView.openIfPicture() }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 0
                            Text {
                                objectName: "productName"
                                Layout.fillWidth: true
                                Layout.preferredWidth: 100
                                text: screenState.description1
                                font: AppTokens.titleMd
                                color: AppTokens.ink
                                wrapMode: Text.Wrap
                            }
                            Text {
                                Layout.topMargin: 2
                                Layout.fillWidth: true
                                Layout.preferredWidth: 100
                                visible: screenState.description2 !== ""
                                text: screenState.description2
                                font: AppTokens.caption
                                color: AppTokens.muted
                                wrapMode: Text.Wrap
                            }
                            Text {
                                objectName: "productCode"
                                Layout.topMargin: 6
                                text: screenState.itemCode
                                font: AppTokens.caption
                                color: AppTokens.ink
                            }
                        }
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        Layout.topMargin: 14
                        Layout.bottomMargin: 14
                        implicitHeight: 1
                        color: AppTokens.border
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 12
                        Stat {
                            objectName: "stockStat"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            caption: screenState.stockCaption
                            value: screenState.stockValue
                            unit: screenState.stockUnit
                            tint: screenState.stockColor
                            badge: screenState.stockBadge
                        }
                        Stat {
                            objectName: "priceStat"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            Layout.alignment: Qt.AlignTop
                            caption: "ราคาขาย"
                            value: screenState.priceValue
                            unit: screenState.priceUnit
                        }
                    }
                    RowLayout {
                        Layout.topMargin: 12
                        Layout.fillWidth: true
                        spacing: 12
                        MiniInfo { Layout.fillWidth: true; Layout.preferredWidth: 1; caption: "หน่วยนับ"; value: screenState.unitName }
                        MiniInfo { Layout.fillWidth: true; Layout.preferredWidth: 1; caption: "กลุ่มสินค้า"; value: screenState.groupName }
                    }
                }
            }

            // The picture card.
            ShadowedCard {
                objectName: "imageCard"
                visible: screenState.hasProduct
                Layout.topMargin: 16
                Layout.fillWidth: true
                implicitHeight: imageColumn.implicitHeight + 28
                ColumnLayout {
                    id: imageColumn
                    x: 14
                    y: 14
                    width: parent.width - 28
                    spacing: 0
                    RowLayout {
                        Text {
                            Layout.fillWidth: true
                            text: "รูปภาพสินค้า"
                            font.family: AppTokens.fontFamily
                            font.pixelSize: 15
                            font.weight: Font.Bold
                            color: AppTokens.ink
                        }
                        ToolButton {
                            objectName: "takePhotoButton"
                            focusPolicy: Qt.NoFocus
                            ToolTip.text: "ถ่ายภาพสินค้า"
                            ToolTip.visible: hovered
                            contentItem: MaterialIcon { name: "photo_camera"; size: 22; color: AppTokens.muted }
                            onClicked: screenState.takePhoto()
                        }
                        ToolButton {
                            objectName: "choosePhotoButton"
                            focusPolicy: Qt.NoFocus
                            ToolTip.text: "เลือกภาพจากเครื่อง"
                            ToolTip.visible: hovered
                            contentItem: MaterialIcon { name: "image"; size: 22; color: AppTokens.muted }
                            onClicked: screenState.choosePhoto()
                        }
                    }
                    Item {
                        Layout.topMargin: 10
                        Layout.fillWidth: true
                        implicitHeight: 180
                        Picture {
                            anchors.fill: parent
                            visible: screenState.hasPicture
                        }
                        Rectangle {
                            objectName: "noImageBox"
                            anchors.fill: parent
                            visible: !screenState.hasPicture
                            radius: 12
                            color: AppTokens.page
                            ColumnLayout {
                                anchors.centerIn: parent
                                spacing: 8
                                MaterialIcon {
                                    Layout.alignment: Qt.AlignHCenter
                                    name: "add_a_photo"
                                    size: 34
                                    color: AppTokens.muted
                                }
                                Text {
                                    text: "ยังไม่มีรูป — แตะปุ่มกล้องด้านบนเพื่อถ่าย"
                                    font: AppTokens.caption
                                    color: AppTokens.muted
                                }
                            }
                        }
                        TapHandler { onTapped: fullView.openIfPicture() }
                    }
                    AbstractButton {
                        id: saveButton
                        objectName: "saveImageButton"
                        visible: screenState.hasPickedPhoto
                        Layout.topMargin: 10
                        Layout.fillWidth: true
                        implicitHeight: 40
                        background: Rectangle {
                            radius: 12
                            color: saveButton.down ? Qt.darker(AppTokens.lime, 1.1) : AppTokens.lime
                        }
                        contentItem: Text {
                            text: "บันทึกรูปภาพ"
                            font.family: AppTokens.fontFamily
                            font.pixelSize: 14
                            font.weight: Font.Bold
                            color: AppTokens.inkOnLime
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                        }
                        onClicked: screenState.saveImage()
                    }
                }
            }

            // Where the item is kept.
            ShadowedCard {
                objectName: "locationSection"
                visible: screenState.hasProduct
                Layout.topMargin: 16
                Layout.fillWidth: true
                implicitHeight: locationColumn.implicitHeight + 40
                ColumnLayout {
                    id: locationColumn
                    x: 20
                    y: 20
                    width: parent.width - 40
                    spacing: 0
                    RowLayout {
                        spacing: 6
                        MaterialIcon { name: "place"; size: 18; color: AppTokens.muted }
                        Text { Layout.fillWidth: true; text: "ที่จัดเก็บ"; font: AppTokens.titleMd; color: AppTokens.ink }
                        Text {
                            objectName: "locationCount"
                            text: screenState.locationCount + " รายการ"
                            font: AppTokens.caption
                            color: AppTokens.muted
                        }
                    }
                    Text {
                        Layout.topMargin: 24
                        Layout.bottomMargin: 12
                        visible: screenState.locationCount === 0
                        text: "ไม่มีข้อมูลที่จัดเก็บ"
                        font: AppTokens.caption
                        color: AppTokens.muted
                    }
                    Item { implicitHeight: 12; visible: screenState.locationCount > 0 }
                    Repeater {
                        model: screenState.locations
                        delegate: RowLayout {
                            id: line
                            required property string location
                            required property string warehouse
                            required property string qty
                            required property color color
                            Layout.fillWidth: true
                            Layout.topMargin: 6
                            Layout.bottomMargin: 6
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 0
                                Text {
                                    Layout.fillWidth: true
                                    text: line.location
                                    font.family: AppTokens.fontFamily
                                    font.pixelSize: 14
                                    font.weight: Font.Medium
                                    color: AppTokens.ink
                                    elide: Text.ElideRight
                                }
                                Text {
                                    visible: line.warehouse !== ""
                                    text: line.warehouse
                                    font.family: AppTokens.fontFamily
                                    font.pixelSize: 12
                                    font.weight: Font.Medium
                                    color: AppTokens.muted
                                }
                            }
                            Text {
                                text: line.qty
                                font.family: AppTokens.fontFamily
                                font.pixelSize: 14
                                font.weight: Font.DemiBold
                                color: line.color
                            }
                        }
                    }
                }
            }
        }
    }

    // The picture over the whole window, to pan and zoom.
    PagePopup {
        id: fullView
        objectName: "fullImageView"
        x: 0
        y: 0
        width: parent ? parent.width : 0
        height: parent ? parent.height : 0
        padding: 0
        background: Rectangle { color: "black" }
        Overlay.modal: Rectangle { color: "black" }

        function openIfPicture() {
            if (screenState.hasPicture)
                open()
        }

        NetworkImageSource {
            id: fullSource
            address: screenState.serverPictureAddress
        }

        Flickable {
            id: zoom
            anchors.fill: parent
            contentWidth: Math.max(width, fullImage.width * fullImage.scale)
            contentHeight: Math.max(height, fullImage.height * fullImage.scale)
            clip: true
            Image {
                id: fullImage
                width: zoom.width
                height: zoom.height
                fillMode: Image.PreserveAspectFit
                source: screenState.photoSource !== "" ? screenState.photoSource : fullSource.source
                asynchronous: true
                transformOrigin: Item.TopLeft
                TapHandler { onTapped: fullView.close() }
                WheelHandler {
                    onWheel: (event) => fullImage.scale = Math.max(1, Math.min(5, fullImage.scale * (event.angleDelta.y > 0 ? 1.1 : 0.9)))
                }
                PinchHandler {
                    minimumScale: 1
                    maximumScale: 5
                }
            }
        }
        ToolButton {
            objectName: "closeFullImage"
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.topMargin: 8
            anchors.rightMargin: 8
            ToolTip.text: "ปิด"
            ToolTip.visible: hovered
            contentItem: MaterialIcon { name: "close"; size: 28; color: "white" }
            onClicked: fullView.close()
        }
    }
}
