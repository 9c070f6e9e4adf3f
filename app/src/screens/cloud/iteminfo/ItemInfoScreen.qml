import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quelmar

// The cloud item check, embedded in the shell's body: a code field (typed or from a keyboard
// scanner) with a camera button; the item's stock in the active warehouse and at each location.
ScreenFrame {
    id: page
    objectName: "ItemInfoScreen"
    showTitleBar: false
    showBack: false
    busy: screenState.busy

    ItemInfoScreenState {
        id: screenState
        onCodeChanged: if (codeField.text !== code) codeField.text = code
        onFocusRequested: codeField.forceActiveFocus()
    }

    component DetailRow: ColumnLayout {
        id: detail
        required property string label
        required property string value
        property bool last: false
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 10
            Layout.bottomMargin: 10
            spacing: 12
            Text { text: detail.label; font: AppTokens.caption; color: AppTokens.muted }
            Text {
                objectName: "detailValue"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignRight
                text: detail.value
                font: AppTokens.body
                color: AppTokens.ink
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }
        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: AppTokens.border; visible: !detail.last }
    }

    Flickable {
        id: scroller
        objectName: "itemInfoScroller"
        anchors.fill: parent
        contentHeight: column.implicitHeight + 32
        boundsBehavior: Flickable.DragOverBounds
        clip: true

        ColumnLayout {
            id: column
            x: (scroller.width - width) / 2
            y: 16
            width: Math.min(520, scroller.width - 32)
            spacing: 16

            // The scan bar.
            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: 52
                    radius: 12
                    color: "white"
                    border.width: codeField.activeFocus ? 2 : 1
                    border.color: codeField.activeFocus ? AppTokens.ink : AppTokens.border
                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: 12
                        anchors.rightMargin: 4
                        spacing: 8
                        MaterialIcon { name: "qr_code_2"; color: AppTokens.muted }
                        TextField {
                            id: codeField
                            objectName: "codeField"
                            Layout.fillWidth: true
                            placeholderText: "สแกน / พิมพ์รหัสสินค้า"
                            placeholderTextColor: AppTokens.muted
                            font: AppTokens.body
                            color: AppTokens.ink
                            background: null
                            inputMethodHints: Qt.ImhNoPredictiveText
                            Material.accent: AppTokens.ink
                            EnterKey.type: Qt.EnterKeySearch
                            onTextChanged: screenState.code = text
                            onAccepted: screenState.lookup()
                        }
                        ToolButton {
                            objectName: "clearCode"
                            visible: codeField.text !== ""
                            focusPolicy: Qt.NoFocus
                            ToolTip.text: "ล้าง"
                            ToolTip.visible: hovered
                            contentItem: MaterialIcon { name: "close"; size: 18; color: AppTokens.muted }
                            onClicked: screenState.clear()
                        }
                    }
                }
                AbstractButton {
                    objectName: "cameraButton"
                    implicitWidth: 52
                    implicitHeight: 52
                    focusPolicy: Qt.NoFocus
                    background: Rectangle { radius: 12; color: AppTokens.ink }
                    contentItem: Item {
                        MaterialIcon { anchors.centerIn: parent; name: "photo_camera"; color: "white" }
                    }
                    onClicked: screenState.openScanner()
                }
            }

            // Nothing looked up yet.
            ShadowedCard {
                objectName: "itemInfoEmpty"
                Layout.fillWidth: true
                visible: !screenState.hasProduct
                implicitHeight: emptyColumn.implicitHeight + 48
                ColumnLayout {
                    id: emptyColumn
                    x: 24
                    y: 24
                    width: parent.width - 48
                    spacing: 12
                    Rectangle {
                        Layout.alignment: Qt.AlignHCenter
                        implicitWidth: 72
                        implicitHeight: 72
                        radius: 36
                        color: AppTokens.page
                        MaterialIcon { anchors.centerIn: parent; name: "qr_code_scanner"; size: 36; color: AppTokens.ink }
                    }
                    Text {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: "สแกนเพื่อตรวจสอบสินค้า"
                        font: AppTokens.titleMd
                        color: AppTokens.ink
                    }
                    Text {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: "แตะปุ่มกล้อง หรือพิมพ์รหัสสินค้าด้านบน\nเพื่อดูยอดคงเหลือและรายละเอียด"
                        font: AppTokens.caption
                        color: AppTokens.muted
                        wrapMode: Text.Wrap
                    }
                    AbstractButton {
                        objectName: "scanButton"
                        Layout.alignment: Qt.AlignHCenter
                        implicitHeight: 44
                        leftPadding: 20
                        rightPadding: 20
                        focusPolicy: Qt.NoFocus
                        background: Rectangle { radius: 12; color: AppTokens.ink }
                        contentItem: Row {
                            spacing: 8
                            MaterialIcon { anchors.verticalCenter: parent.verticalCenter; name: "photo_camera"; size: 20; color: "white" }
                            Text { anchors.verticalCenter: parent.verticalCenter; text: "สแกนบาร์โค้ด"; font: AppTokens.body; color: "white" }
                        }
                        onClicked: screenState.openScanner()
                    }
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
                            Text { objectName: "productCode"; text: screenState.itemCode; font: AppTokens.caption; color: AppTokens.muted }
                            Text {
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
                                    Text { text: "คงเหลือรวม"; font: AppTokens.caption; color: AppTokens.muted }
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
                                    Text {
                                        id: qty
                                        objectName: "productQty"
                                        width: Math.min(implicitWidth, parent.width - unit.implicitWidth - 6)
                                        text: screenState.qtyText
                                        font.family: AppTokens.fontFamily
                                        font.pixelSize: 32
                                        font.weight: Font.Bold
                                        color: screenState.healthColor
                                        elide: Text.ElideRight
                                    }
                                    Text {
                                        id: unit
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
                            delegate: DetailRow {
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
                        Text { Layout.fillWidth: true; text: "ที่จัดเก็บ"; font: AppTokens.titleMd; color: AppTokens.ink }
                        Text {
                            objectName: "locationCount"
                            text: screenState.locationCount > 0 ? screenState.locationCount + " รายการ" : ""
                            font: AppTokens.caption
                            color: AppTokens.muted
                        }
                    }
                    Text {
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
                    Repeater {
                        model: screenState.locations
                        delegate: ColumnLayout {
                            id: locationRow
                            required property string warehouse
                            required property string location
                            required property string qtyText
                            required property color qtyColor
                            required property string unit
                            required property int index
                            objectName: "locationRow"
                            Layout.fillWidth: true
                            spacing: 0
                            RowLayout {
                                Layout.fillWidth: true
                                Layout.topMargin: 8
                                Layout.bottomMargin: 8
                                spacing: 12
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    Layout.preferredWidth: 100
                                    spacing: 2
                                    Text { Layout.fillWidth: true; text: locationRow.warehouse; font: AppTokens.body; color: AppTokens.ink; elide: Text.ElideRight }
                                    RowLayout {
                                        Layout.fillWidth: true
                                        spacing: 4
                                        MaterialIcon { name: "place"; size: 14; color: AppTokens.muted }
                                        Text { Layout.fillWidth: true; text: locationRow.location; font: AppTokens.caption; color: AppTokens.muted; elide: Text.ElideRight }
                                    }
                                }
                                ColumnLayout {
                                    spacing: 0
                                    Text { objectName: "locationQty"; Layout.alignment: Qt.AlignRight; text: locationRow.qtyText; font: AppTokens.titleMd; color: locationRow.qtyColor }
                                    Text { Layout.alignment: Qt.AlignRight; visible: text !== ""; text: locationRow.unit; font: AppTokens.caption; color: AppTokens.muted }
                                }
                            }
                            Rectangle {
                                Layout.fillWidth: true
                                implicitHeight: 1
                                color: AppTokens.border
                                visible: locationRow.index < screenState.locationCount - 1
                            }
                        }
                    }
                }
            }
        }
    }

    PullToRefresh {
        flickable: scroller
        loading: screenState.busy
        onRefresh: screenState.lookup()
    }
}
