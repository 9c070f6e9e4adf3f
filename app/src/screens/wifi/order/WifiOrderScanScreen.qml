import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quelmar

// Jots an order down: scan or pick an item, see its price and stock, add it with a quantity;
// the cart bar at the bottom opens the cart. Leaving with lines asks first.
ScreenFrame {
    id: page
    objectName: "WifiOrderScanScreen"

    property string docType: "SALE"

    heading: screenState.kind.title
    busy: screenState.busy
    interceptBack: screenState.hasLines
    onBackRequested: screenState.leave()

    WifiOrderScanScreenState {
        id: screenState
        docType: page.docType
        onFocusQtyRequested: {
            qtyField.forceActiveFocus()
            qtyField.selectAll()
        }
        onFocusScanFieldRequested: scanField.field.forceActiveFocus()
        onClearScanFieldRequested: scanField.field.clear()
    }

    actions: [
        ToolButton {
            objectName: "todayOrdersButton"
            focusPolicy: Qt.NoFocus
            ToolTip.text: screenState.kind.todayTitle
            ToolTip.visible: hovered
            contentItem: MaterialIcon { name: "receipt_long"; outlined: true; color: AppTokens.ink }
            onClicked: screenState.openTodayOrders()
        },
        ToolButton {
            objectName: "scannerSettingsButton"
            focusPolicy: Qt.NoFocus
            ToolTip.text: "ตั้งค่าเครื่องยิงบาร์โค้ด"
            ToolTip.visible: hovered
            contentItem: MaterialIcon { name: "settings_remote"; color: AppTokens.ink }
            onClicked: screenState.openScannerSettings(page)
        }
    ]

    // A row of the product card: a caption at the left, the value at the right.
    component CardRow: RowLayout {
        property alias caption: captionText.text
        spacing: 8
        Layout.fillWidth: true
        Text {
            id: captionText
            font: AppTokens.label
            color: AppTokens.muted
        }
    }

    // A round − or + button.
    component StepButton: Rectangle {
        property string icon
        signal tapped()
        implicitWidth: 44
        implicitHeight: 44
        radius: 22
        color: "white"
        border.width: 1
        border.color: AppTokens.border
        MaterialIcon { anchors.centerIn: parent; name: parent.icon; size: 22; color: AppTokens.ink }
        TapHandler { onTapped: parent.tapped() }
    }

    // A lime square with an icon at the right of the add button.
    component LimeSquare: Rectangle {
        property string icon
        property string tip
        signal tapped()
        implicitWidth: 48
        implicitHeight: 48
        radius: 14
        color: AppTokens.lime
        MaterialIcon { anchors.centerIn: parent; name: parent.icon; size: 22; color: AppTokens.inkOnLime }
        HoverHandler { id: hover }
        ToolTip.text: tip
        ToolTip.visible: hover.hovered
        TapHandler { onTapped: parent.tapped() }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Flickable {
            id: scroller
            objectName: "orderScanScroll"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: width
            contentHeight: column.implicitHeight + 32
            boundsBehavior: Flickable.StopAtBounds

            ColumnLayout {
                id: column
                x: (scroller.width - width) / 2
                y: 16
                width: Math.min(scroller.width - 32, 620)
                spacing: 12

                // Partner, scan field and the automatic-quantity pill.
                Rectangle {
                    objectName: "contextCard"
                    Layout.fillWidth: true
                    implicitHeight: contextColumn.implicitHeight + 24
                    radius: 14
                    color: "white"

                    ColumnLayout {
                        id: contextColumn
                        anchors.fill: parent
                        anchors.margins: 12
                        spacing: 10

                        RowLayout {
                            objectName: "partnerRow"
                            Layout.fillWidth: true
                            spacing: 8
                            MaterialIcon {
                                name: screenState.kind.isReceive ? "inventory_2" : "person"
                                outlined: true
                                size: 18
                                color: AppTokens.ink
                            }
                            Text {
                                text: screenState.kind.partnerRowLabel
                                font: AppTokens.label
                                color: AppTokens.muted
                            }
                            Text {
                                objectName: "partnerValue"
                                Layout.fillWidth: true
                                Layout.preferredWidth: 40
                                horizontalAlignment: Text.AlignRight
                                text: screenState.partnerText
                                font.family: AppTokens.fontFamily
                                font.pixelSize: 14
                                font.weight: Font.Bold
                                color: AppTokens.ink
                                elide: Text.ElideRight
                                maximumLineCount: 1
                            }
                            MaterialIcon { name: "chevron_right"; size: 18; color: AppTokens.muted }
                            TapHandler { onTapped: screenState.pickPartner() }
                        }

                        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: AppTokens.border }

                        BarcodeScanField {
                            id: scanField
                            Layout.fillWidth: true
                            detector: screenState.detector
                            hintText: "สแกนบาร์โค้ด / พิมพ์รหัสสินค้า"
                            manualTyping: screenState.manualTyping
                            showCamera: false
                            onToggleManualRequested: screenState.manualTyping = true
                            onCleared: screenState.resetView()
                        }

                        AutoAddOnePill {
                            on: screenState.autoAddOne
                            onToggled: screenState.toggleAutoAdd()
                        }
                    }
                }

                // Nothing on screen yet.
                Rectangle {
                    objectName: "emptyCard"
                    visible: !screenState.hasProduct
                    Layout.fillWidth: true
                    implicitHeight: emptyColumn.implicitHeight + 48
                    radius: 14
                    color: "white"
                    ColumnLayout {
                        id: emptyColumn
                        anchors.centerIn: parent
                        width: parent.width - 48
                        spacing: 10
                        Rectangle {
                            Layout.alignment: Qt.AlignHCenter
                            implicitWidth: 72
                            implicitHeight: 72
                            radius: 36
                            color: AppTokens.page
                            MaterialIcon { anchors.centerIn: parent; name: "qr_code_2"; size: 36; color: AppTokens.muted }
                        }
                        Text {
                            objectName: "emptyTitle"
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignHCenter
                            text: screenState.kind.emptyTitle
                            font: AppTokens.titleMd
                            color: AppTokens.ink
                            wrapMode: Text.Wrap
                        }
                        Text {
                            objectName: "emptyHint"
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignHCenter
                            text: screenState.kind.emptyHint
                            font: AppTokens.caption
                            color: AppTokens.muted
                            wrapMode: Text.Wrap
                        }
                    }
                }

                // The product on screen.
                Rectangle {
                    objectName: "productCard"
                    visible: screenState.hasProduct
                    Layout.fillWidth: true
                    implicitHeight: productColumn.implicitHeight + 32
                    radius: 14
                    color: "white"

                    ColumnLayout {
                        id: productColumn
                        anchors.fill: parent
                        anchors.margins: 16
                        spacing: 12

                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 12
                            Rectangle {
                                Layout.alignment: Qt.AlignTop
                                implicitWidth: 56
                                implicitHeight: 56
                                radius: 12
                                color: AppTokens.page
                                MaterialIcon { anchors.centerIn: parent; name: "inventory_2"; outlined: true; color: AppTokens.muted }
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                Layout.preferredWidth: 40
                                spacing: 4
                                Text {
                                    objectName: "productCode"
                                    Layout.fillWidth: true
                                    text: screenState.itemCode
                                    font.family: AppTokens.fontFamily
                                    font.pixelSize: 12
                                    font.weight: Font.Bold
                                    color: AppTokens.muted
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                }
                                Text {
                                    objectName: "productName"
                                    Layout.fillWidth: true
                                    text: screenState.description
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
                                Text {
                                    objectName: "storedAt"
                                    visible: !screenState.kind.needsReceiveLocation && screenState.locationLabel !== ""
                                    Layout.fillWidth: true
                                    text: "ที่จัดเก็บ: " + screenState.locationLabel
                                    font: AppTokens.caption
                                    color: AppTokens.success
                                    elide: Text.ElideRight
                                }
                            }
                        }

                        CardRow {
                            objectName: "priceRow"
                            visible: screenState.kind.showPrice
                            caption: "ราคาโดยประมาณ"
                            Rectangle {
                                objectName: "priceByQtyChip"
                                visible: screenState.pricedByQty
                                implicitWidth: byQtyText.implicitWidth + 12
                                implicitHeight: byQtyText.implicitHeight + 4
                                radius: 8
                                color: Qt.rgba(AppTokens.warning.r, AppTokens.warning.g, AppTokens.warning.b, 0.15)
                                Text {
                                    id: byQtyText
                                    anchors.centerIn: parent
                                    text: "ราคาตามจำนวน"
                                    font: AppTokens.caption
                                    color: AppTokens.warning
                                }
                            }
                            Text {
                                objectName: "priceValue"
                                Layout.fillWidth: true
                                horizontalAlignment: Text.AlignRight
                                text: screenState.priceText
                                font.family: AppTokens.fontFamily
                                font.pixelSize: 18
                                font.weight: Font.Bold
                                color: AppTokens.ink
                            }
                            Text {
                                text: "/ " + (screenState.unitName !== "" ? screenState.unitName : "-")
                                font: AppTokens.caption
                                color: AppTokens.muted
                            }
                        }

                        CardRow {
                            objectName: "locationRow"
                            visible: screenState.kind.needsReceiveLocation
                            caption: "รับเข้าที่"
                            Text {
                                objectName: "locationValue"
                                Layout.fillWidth: true
                                Layout.preferredWidth: 40
                                horizontalAlignment: Text.AlignRight
                                text: screenState.locationLabel !== "" ? screenState.locationLabel : "ยังไม่ระบุ (แตะเพื่อเลือก)"
                                font.family: AppTokens.fontFamily
                                font.pixelSize: 14
                                font.weight: Font.Bold
                                color: screenState.locationLabel !== "" ? AppTokens.ink : AppTokens.warning
                                elide: Text.ElideRight
                                maximumLineCount: 1
                            }
                            MaterialIcon { name: "chevron_right"; size: 18; color: AppTokens.muted }
                            TapHandler { onTapped: screenState.chooseLocation() }
                        }

                        CardRow {
                            objectName: "onhandRow"
                            caption: screenState.onhandCaption
                            Text {
                                objectName: "onhandValue"
                                Layout.fillWidth: true
                                horizontalAlignment: Text.AlignRight
                                text: screenState.onhandText
                                font.family: AppTokens.fontFamily
                                font.pixelSize: 18
                                font.weight: Font.Bold
                                color: screenState.onhandShort ? AppTokens.danger : AppTokens.ink
                            }
                            Text {
                                text: screenState.unitName
                                font: AppTokens.caption
                                color: AppTokens.muted
                            }
                        }

                        // The quantity block.
                        Rectangle {
                            Layout.fillWidth: true
                            implicitHeight: qtyColumn.implicitHeight + 24
                            radius: 12
                            color: AppTokens.page
                            ColumnLayout {
                                id: qtyColumn
                                anchors.fill: parent
                                anchors.margins: 12
                                spacing: 8
                                Text {
                                    text: screenState.kind.qtyLabel
                                    font: AppTokens.label
                                    color: AppTokens.muted
                                }
                                RowLayout {
                                    Layout.fillWidth: true
                                    spacing: 12
                                    StepButton {
                                        objectName: "qtyMinus"
                                        icon: "remove"
                                        onTapped: screenState.stepQty(-1)
                                    }
                                    DecimalField {
                                        id: qtyField
                                        objectName: "qtyField"
                                        Layout.fillWidth: true
                                        implicitHeight: 56
                                        horizontalAlignment: TextInput.AlignHCenter
                                        font: AppTokens.kpiNumber
                                        color: AppTokens.ink
                                        background: null
                                        text: screenState.qtyText
                                        onTextChanged: screenState.qtyText = text
                                        onAccepted: screenState.addToCart()
                                    }
                                    StepButton {
                                        objectName: "qtyPlus"
                                        icon: "add"
                                        onTapped: screenState.stepQty(1)
                                    }
                                }
                            }
                        }
                    }
                }

                Text {
                    objectName: "priceNote"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: screenState.kind.priceNote
                    font: AppTokens.caption
                    color: AppTokens.muted
                    wrapMode: Text.Wrap
                }
            }
        }

        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: AppTokens.border }

        // Add, pick from the list, camera; then the running cart.
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: bottomColumn.implicitHeight + 24
            color: "white"
            ColumnLayout {
                id: bottomColumn
                anchors.horizontalCenter: parent.horizontalCenter
                y: 12
                width: Math.min(parent.width - 32, 620)
                spacing: 12

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 10
                    Rectangle {
                        objectName: "addButton"
                        Layout.fillWidth: true
                        implicitHeight: 48
                        radius: 14
                        color: AppTokens.lime
                        Text {
                            anchors.centerIn: parent
                            text: "เพิ่มลงออเดอร์"
                            font.family: AppTokens.fontFamily
                            font.pixelSize: 15
                            font.weight: Font.Bold
                            color: AppTokens.inkOnLime
                        }
                        TapHandler { onTapped: screenState.addToCart() }
                    }
                    LimeSquare {
                        objectName: "pickerButton"
                        icon: "search"
                        tip: "เลือกสินค้าจากรายการ"
                        onTapped: screenState.openPicker()
                    }
                    LimeSquare {
                        objectName: "cameraButton"
                        icon: "photo_camera"
                        tip: "สแกนด้วยกล้อง"
                        onTapped: screenState.openCamera()
                    }
                }

                Rectangle {
                    objectName: "cartBar"
                    Layout.fillWidth: true
                    implicitHeight: 56
                    radius: 14
                    color: AppTokens.ink
                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: 16
                        anchors.rightMargin: 12
                        spacing: 10
                        MaterialIcon { name: screenState.kind.icon; outlined: true; size: 22; color: AppTokens.lime }
                        Text {
                            objectName: "cartLineText"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 40
                            text: screenState.cartLineText
                            font.family: AppTokens.fontFamily
                            font.pixelSize: 14
                            font.weight: Font.Bold
                            color: "white"
                            elide: Text.ElideRight
                            maximumLineCount: 1
                        }
                        Text {
                            objectName: "cartSummary"
                            visible: screenState.hasLines
                            text: screenState.cartSummary
                            font.family: AppTokens.fontFamily
                            font.pixelSize: 18
                            font.weight: Font.Bold
                            color: AppTokens.lime
                        }
                        Rectangle {
                            visible: screenState.hasLines
                            implicitWidth: viewRow.implicitWidth + 20
                            implicitHeight: 30
                            radius: 15
                            color: AppTokens.lime
                            RowLayout {
                                id: viewRow
                                anchors.centerIn: parent
                                spacing: 2
                                Text { text: "ดูออเดอร์"; font: AppTokens.caption; color: AppTokens.inkOnLime }
                                MaterialIcon { name: "chevron_right"; size: 16; color: AppTokens.inkOnLime }
                            }
                        }
                    }
                    TapHandler { onTapped: screenState.openCart() }
                }
            }
        }
    }
}
