import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quelmar

// The warehouses (or branches) of the user just signed in; a tap makes one the active one.
ScreenFrame {
    id: page
    objectName: "SelectWarehouseScreen"

    heading: "เลือกคลัง/สาขา"
    showBack: false
    busy: screenState.busy

    SelectWarehouseScreenState { id: screenState }

    RefreshableList {
        anchors.fill: parent
        maxWidth: 560
        model: screenState.warehouses
        loading: screenState.busy
        emptyIcon: "warehouse"
        // Only an answer says the user has no warehouse; a failed load says it failed.
        emptyText: screenState.loadFailed ? "โหลดรายการคลัง/สาขาไม่สำเร็จ" : "ไม่พบคลัง/สาขาสำหรับผู้ใช้นี้"
        emptyActionText: "ลองใหม่"
        emptyActionIcon: "refresh"
        onEmptyAction: screenState.load()
        onRefresh: screenState.load()
        delegate: KeyButton {
            id: card
            // The list is the Tab stop; its arrow keys move through the rows.
            focusPolicy: Qt.ClickFocus
            ringRadius: AppTokens.borderRadius
            required property int index
            required property string name
            required property string code
            objectName: "warehouseCard" + index
            x: 16
            width: ListView.view.width - 32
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
                        objectName: "warehouseName"
                        Layout.fillWidth: true
                        text: card.name
                        font: AppTokens.titleMd
                        color: AppTokens.ink
                        elide: Text.ElideRight
                        maximumLineCount: 1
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
            onClicked: screenState.choose(index)
        }
    }
}
