import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quelmar

// The warehouse of the PC program this device works in.
ScreenFrame {
    id: page
    objectName: "WifiSelectWarehouseScreen"
    heading: "เลือกคลังสินค้า"
    showBack: false
    busy: screenState.busy

    WifiSelectWarehouseScreenState {
        id: screenState
    }

    RefreshableList {
        id: body
        anchors.fill: parent
        maxWidth: 520
        model: screenState.warehouses
        loading: screenState.busy
        emptyIcon: "warehouse"
        emptyText: "ไม่พบคลังสินค้า"
        emptyHint: "ดึงลงเพื่อลองใหม่อีกครั้ง"
        onRefresh: screenState.load()
        list.objectName: "warehouseList"
        list.leftMargin: 16
        list.rightMargin: 16

        delegate: KeyButton {
            id: card
            // The list is the Tab stop; its arrow keys move through the rows.
            focusPolicy: Qt.ClickFocus
            ringRadius: AppTokens.borderRadius
            required property string code
            required property string name
            required property int index
            width: body.listWidth - 32
            padding: 16
            background: Rectangle {
                color: card.down ? "#f7f7f8" : "white"
                radius: AppTokens.borderRadius
                border.width: 1
                border.color: AppTokens.border
            }
            contentItem: RowLayout {
                spacing: 14
                MaterialIcon {
                    name: "warehouse"
                    color: AppTokens.ink
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    AppText {
                        Layout.fillWidth: true
                        text: card.name
                        font: AppTokens.titleMd
                        color: AppTokens.ink
                        elide: Text.ElideRight
                    }
                    AppText {
                        Layout.fillWidth: true
                        text: card.code
                        font: AppTokens.caption
                        color: AppTokens.muted
                    }
                }
                MaterialIcon {
                    name: "chevron_right"
                    color: AppTokens.muted
                }
            }
            onClicked: screenState.select(index)
        }
    }
}
