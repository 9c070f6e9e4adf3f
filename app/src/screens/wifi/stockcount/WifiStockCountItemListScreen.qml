import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quelmar

// The item lines of one location of a count document, read-only, with a filter to the open ones.
ScreenFrame {
    id: page
    objectName: "WifiStockCountItemListScreen"

    property var order: ({})
    property var location: ({})

    WifiStockCountItemListScreenState {
        id: screenState
        order: page.order
        location: page.location
    }

    heading: "รายการสินค้า"
    subheading: screenState.subtitle
    busy: screenState.busy

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 12
            spacing: 12
            Rectangle {
                id: chip
                objectName: "uncountedChip"
                readonly property bool selected: screenState.onlyUncounted
                implicitWidth: chipRow.implicitWidth + 24
                implicitHeight: 32
                radius: 8
                color: selected ? AppTokens.lime : "white"
                border.width: 1
                border.color: selected ? AppTokens.lime : AppTokens.border
                Row {
                    id: chipRow
                    anchors.centerIn: parent
                    spacing: 4
                    MaterialIcon {
                        visible: chip.selected
                        name: "check"
                        size: 16
                        color: AppTokens.inkOnLime
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    AppText {
                        text: "เฉพาะที่ยังไม่ได้นับ"
                        font: AppTokens.caption
                        color: chip.selected ? AppTokens.inkOnLime : AppTokens.muted
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: screenState.onlyUncounted = !screenState.onlyUncounted
                }
                FocusStop {
                    radius: chip.radius
                    onActivated: screenState.onlyUncounted = !screenState.onlyUncounted
                }
            }
            Item { Layout.fillWidth: true }
            AppText {
                objectName: "shownCount"
                text: screenState.shownCount + " รายการ"
                font: AppTokens.caption
                color: AppTokens.muted
            }
        }

        RefreshableList {
            Layout.fillWidth: true
            Layout.fillHeight: true
            model: screenState.items
            loading: screenState.busy
            list.objectName: "countList"
            emptyIcon: screenState.onlyUncounted ? "check_circle" : "inventory_2"
            emptyIconColor: screenState.onlyUncounted ? AppTokens.success : AppTokens.muted
            emptyText: screenState.onlyUncounted ? "นับครบทุกรายการแล้ว" : "ไม่มีรายการสินค้า"
            onRefresh: screenState.load()
            delegate: ShadowedCard {
                id: card
                objectName: "itemCard"
                required property bool counted
                required property string description
                required property string code
                required property string qty
                required property string diff
                required property color diffColor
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
                    MaterialIcon {
                        name: card.counted ? "check_circle" : "radio_button_unchecked"
                        color: card.counted ? AppTokens.success : AppTokens.muted
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 100
                        spacing: 2
                        AppText { Layout.fillWidth: true; text: card.description; font: AppTokens.body; color: AppTokens.ink; wrapMode: Text.Wrap }
                        AppText { Layout.fillWidth: true; text: card.code; font: AppTokens.caption; color: AppTokens.muted; elide: Text.ElideRight }
                    }
                    ColumnLayout {
                        spacing: 2
                        AppText {
                            objectName: "qtyText"
                            Layout.alignment: Qt.AlignRight
                            text: card.qty
                            font.family: AppTokens.fontFamily
                            font.pixelSize: AppTokens.body.pixelSize
                            font.weight: Font.DemiBold
                            color: AppTokens.ink
                        }
                        AppText {
                            objectName: "diffText"
                            Layout.alignment: Qt.AlignRight
                            visible: card.counted
                            text: card.diff
                            font: AppTokens.caption
                            color: card.diffColor
                        }
                    }
                }
            }
        }
    }
}
