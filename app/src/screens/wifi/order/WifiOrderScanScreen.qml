import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quelmar

// Jots an order down: scan or pick an item, see its price and stock, add it with a quantity;
// the cart bar at the bottom opens the cart. Leaving with lines asks first.
ScanPageFrame {
    id: page
    objectName: "WifiOrderScanScreen"

    property string docType: "SALE"

    heading: screenState.kind.title
    scanState: screenState
    scroller.objectName: "orderScanScroll"
    hasResult: screenState.hasProduct
    interceptBack: screenState.hasLines
    onBackRequested: screenState.leave()
    cardSpacing: 12
    flatCards: true
    contextPadding: 12
    scanField.hintText: "สแกนบาร์โค้ด / พิมพ์รหัสสินค้า"
    scanField.showCamera: false
    emptyState.icon: "qr_code_2"
    emptyState.iconGap: 10
    emptyState.hintGap: 10
    emptyState.textName: "emptyTitle"
    emptyState.text: screenState.kind.emptyTitle
    emptyState.hint: screenState.kind.emptyHint

    WifiOrderScanScreenState {
        id: screenState
        docType: page.docType
        onFocusQtyRequested: {
            productCard.qtyField.forceActiveFocus()
            productCard.qtyField.selectAll()
        }
    }

    titleActions: KeyToolButton {
        objectName: "todayOrdersButton"
        focusPolicy: Qt.TabFocus
        ToolTip.text: screenState.kind.todayTitle
        ToolTip.visible: hovered
        contentItem: MaterialIcon { name: "receipt_long"; outlined: true; color: AppTokens.ink }
        onClicked: screenState.openTodayOrders()
    }

    aboveScanField: [
        // A row a tap or Enter opens the partner picker from.
        Item {
            objectName: "partnerRow"
            Layout.fillWidth: true
            implicitHeight: partnerLine.implicitHeight
            RowLayout {
                id: partnerLine
                anchors.fill: parent
                spacing: 8
                MaterialIcon {
                    name: screenState.kind.isReceive ? "inventory_2" : "person"
                    outlined: true
                    size: 18
                    color: AppTokens.ink
                }
                AppText {
                    text: screenState.kind.partnerRowLabel
                    font: AppTokens.label
                    color: AppTokens.muted
                }
                AppText {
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
            }
            TapHandler { onTapped: screenState.pickPartner() }
            FocusStop { radius: 6; onActivated: screenState.pickPartner() }
        },
        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: AppTokens.border }
    ]
    belowScanField: AutoAddOnePill {
        on: screenState.autoAddOne
        onToggled: screenState.toggleAutoAdd()
    }

    OrderScanProductCard {
        id: productCard
        visible: screenState.hasProduct
        Layout.fillWidth: true
        orderState: screenState
    }

    AppText {
        objectName: "priceNote"
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        text: screenState.kind.priceNote
        font: AppTokens.caption
        color: AppTokens.muted
        wrapMode: Text.Wrap
    }

    // Add, pick from the list, camera; then the running cart.
    bottomActions: [
        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            ScanActionButton {
                objectName: "addButton"
                label: "เพิ่มลงออเดอร์"
                onClicked: screenState.addToCart()
            }
            ScanActionButton {
                objectName: "pickerButton"
                iconName: "search"
                iconSize: 22
                tip: "เลือกสินค้าจากรายการ"
                onClicked: screenState.openPicker()
            }
            ScanActionButton {
                objectName: "cameraButton"
                iconName: "photo_camera"
                iconSize: 22
                tip: "สแกนด้วยกล้อง"
                onClicked: screenState.openCamera()
            }
        },
        OrderCartBar {
            Layout.fillWidth: true
            orderState: screenState
        }
    ]
}
