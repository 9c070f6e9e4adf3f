import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quelmar

// Scan to check: the product, its stock in this warehouse, its locations and its picture.
ScanPageFrame {
    id: page
    objectName: "WifiItemInfoScreen"
    heading: "สแกนตรวจสอบ"
    scanState: screenState
    scroller.objectName: "itemInfoList"
    hasResult: screenState.hasProduct
    maxWidth: 528
    scanGap: 20
    scanField.objectName: "itemScanField"
    scanField.hintText: "สแกน / พิมพ์บาร์โค้ด"
    emptyCardName: "emptyState"
    emptyPaddingY: 56
    emptyState.badge: 84
    emptyState.badgeColor: Qt.rgba(0.161, 0.161, 0.157, 0.10)
    emptyState.iconSize: 40
    emptyState.iconColor: AppTokens.ink
    emptyState.text: "สแกนเพื่อตรวจสอบสินค้า"
    emptyState.hint: "ยิงด้วยเครื่องสแกน แตะปุ่มกล้อง หรือพิมพ์บาร์โค้ดด้านบน\nเพื่อดูยอดคงเหลือ ราคา และที่จัดเก็บ"

    WifiItemInfoScreenState { id: screenState }

    component MiniInfo: ColumnLayout {
        id: info
        property string caption
        property string value
        spacing: 2
        AppText { text: info.caption; font: AppTokens.caption; color: AppTokens.muted; Layout.fillWidth: true; elide: Text.ElideRight }
        AppText { objectName: "infoValue"; text: info.value; font: AppTokens.body; color: AppTokens.ink; Layout.fillWidth: true; elide: Text.ElideRight }
    }

    // Where the item is kept and how much is there; a line without a warehouse keeps the height
    // of one with it, so every line of the list is as tall. Placed by anchors, not layouts: a
    // line made while its list has no width yet still sizes its figure once the width comes.
    component LocationLine: Item {
        id: line
        required property string location
        required property string warehouse
        required property string qty
        required property color qtyColor
        implicitHeight: Math.max(where.implicitHeight, qtyText.implicitHeight) + 12
        AppText {
            id: qtyText
            objectName: "locationQty"
            anchors.right: parent.right
            y: Math.round((parent.height - height) / 2)
            // At most half the line; a longer figure is set smaller, not cut.
            width: Math.min(Math.ceil(implicitWidth), line.width / 2)
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 10
            elide: Text.ElideRight
            text: line.qty
            font.family: AppTokens.fontFamily
            font.pixelSize: 14
            font.weight: Font.DemiBold
            color: line.qtyColor
        }
        Column {
            id: where
            anchors.left: parent.left
            anchors.right: qtyText.left
            anchors.rightMargin: 5
            y: Math.round((parent.height - height) / 2)
            AppText {
                objectName: "locationName"
                width: parent.width
                text: line.location
                font.family: AppTokens.fontFamily
                font.pixelSize: 14
                font.weight: Font.Medium
                color: AppTokens.ink
                elide: Text.ElideRight
            }
            AppText {
                objectName: "locationWarehouse"
                width: parent.width
                elide: Text.ElideRight
                visible: line.warehouse !== ""
                text: line.warehouse
                font.family: AppTokens.fontFamily
                font.pixelSize: 12
                font.weight: Font.Medium
                color: AppTokens.muted
            }
        }
    }

    // The product card.
    ShadowedCard {
        objectName: "productCard"
        visible: screenState.hasProduct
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
                ItemInfoPicture {
                    Layout.preferredWidth: 78
                    Layout.preferredHeight: 78
                    photoSource: screenState.photoSource
                    serverAddress: screenState.serverPictureAddress
                    TapHandler { onTapped: page.openFullView() }
                    FocusStop {
                        objectName: "productPictureStop"
                        enabled: screenState.hasPicture
                        radius: 12
                        onActivated: page.openFullView()
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0
                    AppText {
                        objectName: "productName"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 100
                        text: screenState.description1
                        font: AppTokens.titleMd
                        color: AppTokens.ink
                        wrapMode: Text.Wrap
                    }
                    AppText {
                        Layout.topMargin: 2
                        Layout.fillWidth: true
                        Layout.preferredWidth: 100
                        visible: screenState.description2 !== ""
                        text: screenState.description2
                        font: AppTokens.caption
                        color: AppTokens.muted
                        wrapMode: Text.Wrap
                    }
                    AppText {
                        objectName: "productCode"
                        Layout.topMargin: 6
                        Layout.fillWidth: true
                        elide: Text.ElideRight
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
                ItemInfoStat {
                    objectName: "stockStat"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    caption: screenState.stockCaption
                    value: screenState.stockValue
                    unit: screenState.stockUnit
                    tint: screenState.stockColor
                    badge: screenState.stockBadge
                }
                ItemInfoStat {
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
                MiniInfo { objectName: "unitInfo"; Layout.fillWidth: true; Layout.preferredWidth: 1; caption: "หน่วยนับ"; value: screenState.unitName }
                MiniInfo { objectName: "groupInfo"; Layout.fillWidth: true; Layout.preferredWidth: 1; caption: "กลุ่มสินค้า"; value: screenState.groupName }
            }
        }
    }

    ItemImageCard {
        visible: screenState.hasProduct
        Layout.fillWidth: true
        itemState: screenState
        onPictureTapped: page.openFullView()
    }

    // Where the item is kept.
    ShadowedCard {
        objectName: "locationSection"
        visible: screenState.hasProduct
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
                AppText { Layout.fillWidth: true; text: "ที่จัดเก็บ"; font: AppTokens.titleMd; color: AppTokens.ink }
                AppText {
                    objectName: "locationCount"
                    text: screenState.locationCount + " รายการ"
                    font: AppTokens.caption
                    color: AppTokens.muted
                }
            }
            AppText {
                Layout.topMargin: 24
                Layout.bottomMargin: 12
                visible: screenState.locationCount === 0
                text: "ไม่มีข้อมูลที่จัดเก็บ"
                font: AppTokens.caption
                color: AppTokens.muted
            }
            Item { implicitHeight: 12; visible: screenState.locationCount > 0 }
            InPageList {
                id: locationRows
                objectName: "locationRows"
                Layout.fillWidth: true
                visible: count > 0
                flickable: page.scroller
                model: screenState.locations
                rowImplicitHeight: locationProbe.implicitHeight
                delegate: LocationLine {
                    width: ListView.view ? ListView.view.width : 0
                    height: locationRows.rowHeight
                }
                // Measures a line with its warehouse; never shown.
                LocationLine {
                    id: locationProbe
                    objectName: ""
                    visible: false
                    width: locationRows.width
                    location: "-"; warehouse: "-"; qty: "0"; qtyColor: AppTokens.ink
                }
            }
        }
    }

    function openFullView() {
        if (screenState.hasPicture)
            fullView.open()
    }

    ItemFullImageView {
        id: fullView
        photoSource: screenState.photoSource
        serverAddress: screenState.serverPictureAddress
    }
}
