import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quelmar

// The count documents of the active warehouse in a date range; a tap opens its locations.
ScreenFrame {
    id: page
    objectName: "WifiStockCountOrderScreen"

    WifiStockCountOrderScreenState { id: screenState }

    heading: "เลือกเอกสารตรวจนับ"
    busy: screenState.busy

    component DateButton: KeyButton {
        id: dateButton
        ringRadius: 12
        property string label
        property string dateText
        Layout.fillWidth: true
        Layout.preferredWidth: 100
        padding: 12
        background: Rectangle {
            radius: 12
            color: dateButton.down ? Qt.darker("white", 1.04) : "white"
            border.width: 1
            border.color: AppTokens.border
        }
        contentItem: RowLayout {
            spacing: 10
            MaterialIcon { name: "calendar_today"; size: 20; color: AppTokens.ink }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                AppText { Layout.fillWidth: true; text: dateButton.label; font: AppTokens.caption; color: AppTokens.muted }
                AppText { Layout.fillWidth: true; objectName: "dateText"; text: dateButton.dateText; font: AppTokens.titleMd; color: AppTokens.ink }
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            Layout.bottomMargin: 0
            spacing: 12
            DateButton {
                objectName: "fromButton"
                label: "ตั้งแต่"
                dateText: screenState.fromText
                onClicked: screenState.pickDate(true)
            }
            DateButton {
                objectName: "toButton"
                label: "ถึง"
                dateText: screenState.toText
                onClicked: screenState.pickDate(false)
            }
        }

        RefreshableList {
            Layout.fillWidth: true
            Layout.fillHeight: true
            model: screenState.orders
            loading: screenState.busy
            list.objectName: "countList"
            emptyIcon: "description"
            emptyText: "ไม่พบเอกสารตรวจนับ"
            emptyHint: "เอกสารตรวจนับสร้างจากโปรแกรมบนคอมพิวเตอร์\nลองขยายช่วงวันที่ดูอีกครั้ง"
            onRefresh: screenState.load()
            delegate: ShadowedCard {
                id: card
                objectName: "orderCard"
                required property int index
                required property string number
                required property string meta
                required property string remark
                width: ListView.view.width - 32
                x: 16
                height: cardRow.implicitHeight + 32
                shadowOffsetY: AppTokens.listCardShadowOffsetY
                shadowBlur: AppTokens.listCardShadowBlur
                RowLayout {
                    id: cardRow
                    anchors.fill: parent
                    anchors.margins: 16
                    spacing: 12
                    ColumnLayout {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 100
                        spacing: 4
                        AppText { Layout.fillWidth: true; text: card.number; font: AppTokens.titleMd; color: AppTokens.ink; elide: Text.ElideRight }
                        AppText { Layout.fillWidth: true; text: card.meta; font: AppTokens.caption; color: AppTokens.muted; wrapMode: Text.Wrap }
                        AppText { Layout.fillWidth: true; visible: card.remark !== ""; text: card.remark; font: AppTokens.caption; color: AppTokens.muted; wrapMode: Text.Wrap }
                    }
                    MaterialIcon { name: "chevron_right"; color: AppTokens.muted }
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: screenState.openOrder(card.index)
                }
                FocusStop {
                    radius: card.radius
                    onActivated: screenState.openOrder(card.index)
                }
            }
        }
    }

    StockCountDatePicker {
        id: datePicker
        objectName: "datePicker"
        initialDate: screenState.pickerInitial
        firstDate: screenState.pickerFirst
        lastDate: screenState.pickerLast
        onPicked: (day) => screenState.closeDatePicker(day)
        onDismissed: screenState.closeDatePicker(new Date(NaN))
    }

    Connections {
        target: screenState
        function onPickerChanged() {
            if (screenState.pickerOpen)
                datePicker.open()
            else
                datePicker.close()
        }
    }
}
