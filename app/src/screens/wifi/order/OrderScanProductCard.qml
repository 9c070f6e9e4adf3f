import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quelmar

// The product on the order scan screen: codes, group, storage location, the estimated price,
// the receive location, the stock figure and the quantity block with its stepper.
Rectangle {
    id: card
    objectName: "productCard"
    property WifiOrderScanScreenState orderState
    readonly property alias qtyField: qtyField
    implicitHeight: productColumn.implicitHeight + 32
    radius: 14
    color: "white"

    // A row of the card: a caption at the left, the value at the right. A long caption (a
    // location's name in it) is cut with an ellipsis; the figures beside it keep their width.
    component CardRow: RowLayout {
        property alias caption: captionText.text
        property alias captionName: captionText.objectName
        spacing: 8
        Layout.fillWidth: true
        AppText {
            id: captionText
            // A layout holds an item that does not fill at its full width: this one may shrink.
            Layout.fillWidth: true
            Layout.maximumWidth: implicitWidth
            font: AppTokens.label
            color: AppTokens.muted
            maximumLineCount: 1
            elide: Text.ElideRight
        }
    }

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
                AppText {
                    objectName: "productCode"
                    Layout.fillWidth: true
                    text: card.orderState.itemCode
                    font.family: AppTokens.fontFamily
                    font.pixelSize: 12
                    font.weight: Font.Bold
                    color: AppTokens.muted
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                AppText {
                    objectName: "productName"
                    Layout.fillWidth: true
                    text: card.orderState.description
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
                    visible: card.orderState.groupName !== ""
                    // As wide as its name, at most the column.
                    Layout.fillWidth: true
                    Layout.maximumWidth: implicitWidth
                    implicitWidth: groupText.implicitWidth + 16
                    implicitHeight: groupText.implicitHeight + 6
                    radius: 8
                    color: AppTokens.page
                    AppText {
                        id: groupText
                        anchors.centerIn: parent
                        width: parent.width - 16
                        text: card.orderState.groupName
                        font: AppTokens.caption
                        color: AppTokens.muted
                        horizontalAlignment: Text.AlignHCenter
                        elide: Text.ElideRight
                    }
                }
                AppText {
                    objectName: "storedAt"
                    visible: !card.orderState.kind.needsReceiveLocation && card.orderState.locationLabel !== ""
                    Layout.fillWidth: true
                    text: "ที่จัดเก็บ: " + card.orderState.locationLabel
                    font: AppTokens.caption
                    color: AppTokens.success
                    elide: Text.ElideRight
                }
            }
        }

        CardRow {
            objectName: "priceRow"
            visible: card.orderState.kind.showPrice
            caption: "ราคาโดยประมาณ"
            captionName: "priceCaption"
            Rectangle {
                objectName: "priceByQtyChip"
                visible: card.orderState.pricedByQty
                implicitWidth: byQtyText.implicitWidth + 12
                implicitHeight: byQtyText.implicitHeight + 4
                radius: 8
                color: Qt.rgba(AppTokens.warning.r, AppTokens.warning.g, AppTokens.warning.b, 0.15)
                AppText {
                    id: byQtyText
                    anchors.centerIn: parent
                    text: "ราคาตามจำนวน"
                    font: AppTokens.caption
                    color: AppTokens.warning
                }
            }
            AppText {
                objectName: "priceValue"
                Layout.fillWidth: true
                Layout.minimumWidth: implicitWidth
                horizontalAlignment: Text.AlignRight
                text: card.orderState.priceText
                font.family: AppTokens.fontFamily
                font.pixelSize: 18
                font.weight: Font.Bold
                color: AppTokens.ink
            }
            AppText {
                objectName: "priceUnit"
                text: "/ " + (card.orderState.unitName !== "" ? card.orderState.unitName : "-")
                font: AppTokens.caption
                color: AppTokens.muted
            }
        }

        // One stop for the keyboard: the row lies in a layout, so the stop lies in an item of its own.
        Item {
            objectName: "locationRow"
            visible: card.orderState.kind.needsReceiveLocation
            Layout.fillWidth: true
            implicitHeight: locationLine.implicitHeight
            CardRow {
                id: locationLine
                anchors.fill: parent
                caption: "รับเข้าที่"
                captionName: "locationCaption"
                AppText {
                    objectName: "locationValue"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 40
                    horizontalAlignment: Text.AlignRight
                    text: card.orderState.locationLabel !== "" ? card.orderState.locationLabel : "ยังไม่ระบุ (แตะเพื่อเลือก)"
                    font.family: AppTokens.fontFamily
                    font.pixelSize: 14
                    font.weight: Font.Bold
                    color: card.orderState.locationLabel !== "" ? AppTokens.ink : AppTokens.warning
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                MaterialIcon { name: "chevron_right"; size: 18; color: AppTokens.muted }
            }
            TapHandler { onTapped: card.orderState.chooseLocation() }
            FocusStop {
                objectName: "locationStop"
                radius: 6
                onActivated: card.orderState.chooseLocation()
            }
        }

        CardRow {
            objectName: "onhandRow"
            caption: card.orderState.onhandCaption
            captionName: "onhandCaption"
            AppText {
                objectName: "onhandValue"
                Layout.fillWidth: true
                Layout.minimumWidth: implicitWidth
                horizontalAlignment: Text.AlignRight
                text: card.orderState.onhandText
                font.family: AppTokens.fontFamily
                font.pixelSize: 18
                font.weight: Font.Bold
                color: card.orderState.onhandShort ? AppTokens.danger : AppTokens.ink
            }
            AppText {
                objectName: "onhandUnit"
                text: card.orderState.unitName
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
                AppText {
                    text: card.orderState.kind.qtyLabel
                    font: AppTokens.label
                    color: AppTokens.muted
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    QtyStepButton {
                        objectName: "qtyMinus"
                        iconName: "remove"
                        iconSize: 22
                        onStepped: card.orderState.stepQty(-1)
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
                        text: card.orderState.qtyText
                        onTextChanged: card.orderState.qtyText = text
                        onAccepted: card.orderState.addToCart()
                    }
                    QtyStepButton {
                        objectName: "qtyPlus"
                        iconName: "add"
                        iconSize: 22
                        onStepped: card.orderState.stepQty(1)
                    }
                }
            }
        }
    }
}
