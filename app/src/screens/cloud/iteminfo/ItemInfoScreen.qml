import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quelmar

// The cloud item check, embedded in the shell's body: a code field (typed or from a keyboard
// scanner) with a camera button; the item's stock in the active warehouse and at each location.
ScanPageFrame {
    id: page
    objectName: "ItemInfoScreen"
    showTitleBar: false
    showBack: false
    scannerSettings: false
    scanState: screenState
    hasResult: screenState.hasProduct
    maxWidth: 520
    pullToRefresh: true
    onRefresh: screenState.lookup()
    scroller.objectName: "itemInfoScroller"
    scanField.hintText: "สแกน / พิมพ์รหัสสินค้า"
    scanField.fieldName: "codeField"
    scanField.clearName: "clearCode"
    scanField.followsKeyboardSetting: false
    scanField.keyboardHints: Qt.ImhNoPredictiveText
    scanField.icon: "qr_code_2"
    scanField.iconSize: 24
    scanField.boxHeight: 52
    scanField.boxRadius: 12
    scanField.focusOutline: true
    scanField.spacing: 12
    scanField.cameraColor: AppTokens.ink
    scanField.cameraIconColor: "white"
    emptyCardName: "itemInfoEmpty"
    emptyState.iconColor: AppTokens.ink
    emptyState.text: "สแกนเพื่อตรวจสอบสินค้า"
    emptyState.hint: "แตะปุ่มกล้อง หรือพิมพ์รหัสสินค้าด้านบน\nเพื่อดูยอดคงเหลือและรายละเอียด"
    emptyState.actionText: "สแกนบาร์โค้ด"
    emptyState.actionIcon: "photo_camera"
    emptyState.actionFilled: true
    emptyState.actionName: "scanButton"

    ItemInfoScreenState { id: screenState }

    Connections {
        target: page.scanField.field
        function onTextChanged() { screenState.code = page.scanField.field.text }
    }
    Connections {
        target: page.emptyState
        function onAction() { screenState.openScanner() }
    }

    // One storage location: where, then how much; the divider under it lies in the list's gap.
    // Placed by anchors, not layouts: a row made while its list has no width yet still sizes its
    // figure once the width comes.
    component LocationRow: Item {
        id: locationRow
        required property string warehouse
        required property string location
        required property string qty
        required property color qtyColor
        required property string unit
        property bool divider: false
        objectName: "locationRow"
        implicitHeight: Math.max(where.implicitHeight, figure.implicitHeight) + 16
        Column {
            id: figure
            anchors.right: parent.right
            y: Math.round((parent.height - height) / 2)
            width: Math.max(qtyText.width, unitText.visible ? unitText.width : 0)
            AppText {
                id: qtyText
                objectName: "locationQty"
                anchors.right: parent.right
                // At most half the line; a longer figure is set smaller, not cut.
                width: Math.min(Math.ceil(implicitWidth), locationRow.width / 2)
                text: locationRow.qty
                font: AppTokens.titleMd
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 11
                elide: Text.ElideRight
                color: locationRow.qtyColor
            }
            AppText { id: unitText; objectName: "locationUnit"; anchors.right: parent.right; width: Math.ceil(implicitWidth); visible: text !== ""; text: locationRow.unit; font: AppTokens.caption; color: AppTokens.muted }
        }
        Column {
            id: where
            anchors.left: parent.left
            anchors.right: figure.left
            anchors.rightMargin: 12
            y: Math.round((parent.height - height) / 2)
            spacing: 2
            AppText { objectName: "locationWarehouse"; width: parent.width; text: locationRow.warehouse; font: AppTokens.body; color: AppTokens.ink; elide: Text.ElideRight }
            Row {
                width: parent.width
                spacing: 4
                MaterialIcon { id: placeIcon; anchors.verticalCenter: parent.verticalCenter; name: "place"; size: 14; color: AppTokens.muted }
                AppText { objectName: "locationName"; anchors.verticalCenter: parent.verticalCenter; width: parent.width - placeIcon.width - 4; text: locationRow.location; font: AppTokens.caption; color: AppTokens.muted; elide: Text.ElideRight }
            }
        }
        Rectangle {
            y: parent.height
            width: parent.width
            height: 1
            color: AppTokens.border
            visible: locationRow.divider
        }
    }

    // The item.
    ShadowedCard {
        objectName: "productCard"
        Layout.fillWidth: true
        visible: screenState.hasProduct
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
                Rectangle {
                    implicitWidth: 48
                    implicitHeight: 48
                    radius: 12
                    color: AppTokens.page
                    MaterialIcon { anchors.centerIn: parent; name: "inventory_2"; outlined: true; color: AppTokens.ink }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 100
                    spacing: 2
                    AppText { objectName: "productCode"; Layout.fillWidth: true; elide: Text.ElideRight; text: screenState.itemCode; font: AppTokens.caption; color: AppTokens.muted }
                    AppText {
                        objectName: "productName"
                        Layout.fillWidth: true
                        text: screenState.itemName
                        font: AppTokens.titleMd
                        color: AppTokens.ink
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }
                }
            }
            Rectangle {
                objectName: "balancePanel"
                Layout.fillWidth: true
                implicitHeight: balanceRow.implicitHeight + 28
                radius: 12
                color: Qt.rgba(screenState.healthColor.r, screenState.healthColor.g, screenState.healthColor.b, 0.08)
                RowLayout {
                    id: balanceRow
                    x: 14
                    width: parent.width - 28
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 4
                        RowLayout {
                            spacing: 8
                            AppText { text: "คงเหลือรวม"; font: AppTokens.caption; color: AppTokens.muted }
                            StatusBadge {
                                objectName: "healthLabel"
                                visible: screenState.healthLabel !== ""
                                color: screenState.healthColor
                                text: screenState.healthLabel
                            }
                        }
                        Row {
                            Layout.fillWidth: true
                            spacing: 6
                            AppText {
                                id: qty
                                objectName: "productQty"
                                width: Math.min(implicitWidth, parent.width - unit.implicitWidth - 6)
                                text: screenState.qtyText
                                font.family: AppTokens.fontFamily
                                font.pixelSize: 32
                                font.weight: Font.Bold
                                color: screenState.healthColor
                                // A figure too long for the panel is set smaller, not cut.
                                fontSizeMode: Text.HorizontalFit
                                minimumPixelSize: 16
                                elide: Text.ElideRight
                            }
                            AppText {
                                id: unit
                                objectName: "productUnit"
                                anchors.baseline: qty.baseline
                                text: screenState.unitName
                                font: AppTokens.body
                                color: AppTokens.muted
                            }
                        }
                    }
                    MaterialIcon {
                        objectName: "healthIcon"
                        name: screenState.healthIcon
                        size: 28
                        color: screenState.healthColor
                    }
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                Repeater {
                    model: screenState.details
                    delegate: ItemDetailRow {
                        required property int index
                        Layout.fillWidth: true
                        last: index === 3
                    }
                }
            }
        }
    }

    // The item's storage locations.
    ShadowedCard {
        objectName: "locationSection"
        Layout.fillWidth: true
        visible: screenState.hasProduct
        implicitHeight: locationColumn.implicitHeight + 32
        ColumnLayout {
            id: locationColumn
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 8
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                MaterialIcon { name: "warehouse"; color: AppTokens.ink }
                AppText { Layout.fillWidth: true; text: "ที่จัดเก็บ"; font: AppTokens.titleMd; color: AppTokens.ink }
                AppText {
                    objectName: "locationCount"
                    text: screenState.locationCount > 0 ? screenState.locationCount + " รายการ" : ""
                    font: AppTokens.caption
                    color: AppTokens.muted
                }
            }
            AppText {
                objectName: "noLocations"
                Layout.fillWidth: true
                Layout.topMargin: 8
                Layout.bottomMargin: 8
                visible: screenState.locationCount === 0
                horizontalAlignment: Text.AlignHCenter
                text: "ไม่พบที่จัดเก็บสินค้าในคลังนี้"
                font: AppTokens.body
                color: AppTokens.muted
            }
            InPageList {
                id: locationRows
                objectName: "locationRows"
                Layout.fillWidth: true
                visible: count > 0
                flickable: page.scroller
                model: screenState.locations
                rowImplicitHeight: locationProbe.implicitHeight
                // The gap holds the divider under each row but the last.
                spacing: 9
                delegate: LocationRow {
                    required property int index
                    width: ListView.view ? ListView.view.width : 0
                    height: locationRows.rowHeight
                    divider: index < screenState.locationCount - 1
                }
                // Measures a row; never shown.
                LocationRow {
                    id: locationProbe
                    objectName: ""
                    visible: false
                    width: locationRows.width
                    warehouse: "-"; location: "-"; qty: "0"; qtyColor: AppTokens.ink; unit: "-"
                }
            }
        }
    }
}
