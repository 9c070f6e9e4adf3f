import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quelmar

// The warehouse of the PC program this device works in.
Page {
    id: page
    objectName: "WifiSelectWarehouseScreen"

    background: Rectangle { color: AppTokens.page }

    WifiSelectWarehouseScreenState {
        id: screenState
    }

    header: ToolBar {
        Material.background: "white"
        Material.elevation: 0
        Text {
            anchors.verticalCenter: parent.verticalCenter
            x: 16
            text: "เลือกคลังสินค้า"
            font: AppTokens.titleMd
            color: AppTokens.ink
        }
    }

    Item {
        id: body
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, 520)
        height: parent.height

        ListView {
            id: list
            objectName: "warehouseList"
            anchors.fill: parent
            topMargin: 16
            bottomMargin: 16
            leftMargin: 16
            rightMargin: 16
            spacing: 12
            model: screenState.warehouses
            boundsBehavior: Flickable.DragOverBounds
            // Pull down past the top to load again.
            onDragEnded: if (contentY < -topMargin - 64 && !screenState.busy) screenState.load()

            delegate: AbstractButton {
                id: card
                required property var modelData
                required property int index
                width: list.width - 32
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
                        Text {
                            Layout.fillWidth: true
                            text: card.modelData.name
                            font: AppTokens.titleMd
                            color: AppTokens.ink
                            elide: Text.ElideRight
                        }
                        Text {
                            Layout.fillWidth: true
                            text: card.modelData.code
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

        ColumnLayout {
            objectName: "emptyState"
            anchors.centerIn: parent
            visible: list.count === 0 && !screenState.busy
            spacing: 8
            MaterialIcon {
                Layout.alignment: Qt.AlignHCenter
                name: "warehouse"
                size: 56
                color: AppTokens.muted
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: "ไม่พบคลังสินค้า"
                font: AppTokens.titleMd
                color: AppTokens.ink
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: "ดึงลงเพื่อลองใหม่อีกครั้ง"
                font: AppTokens.caption
                color: AppTokens.muted
            }
        }

        // While busy the list cannot be pulled or tapped.
        Rectangle {
            anchors.fill: parent
            visible: screenState.busy
            color: "#66000000"
            MouseArea {
                anchors.fill: parent
            }
            BusyIndicator {
                anchors.centerIn: parent
                running: screenState.busy
                Material.accent: "white"
            }
        }
    }
}
