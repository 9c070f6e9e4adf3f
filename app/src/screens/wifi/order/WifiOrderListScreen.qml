import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quelmar

// Today's orders of one kind sent from this device, with their state at the PC program.
Page {
    id: page
    objectName: "WifiOrderListScreen"

    // "SALE" or "RECEIVE", as the order scan screen passes it.
    property string docType: "SALE"

    background: Rectangle { color: AppTokens.page }

    WifiOrderListScreenState {
        id: screenState
        docType: page.docType
    }

    header: ToolBar {
        Material.background: "white"
        Material.elevation: 0
        RowLayout {
            anchors.fill: parent
            ToolButton {
                objectName: "backButton"
                focusPolicy: Qt.NoFocus
                contentItem: MaterialIcon { name: "arrow_back"; color: AppTokens.ink }
                onClicked: AppContext.navigator.pop()
            }
            Text {
                objectName: "titleText"
                Layout.fillWidth: true
                text: screenState.todayTitle
                font: AppTokens.titleMd
                color: AppTokens.ink
            }
        }
    }

    Item {
        id: body
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, 620)
        height: parent.height

        ListView {
            id: list
            objectName: "orderList"
            anchors.fill: parent
            visible: screenState.orderCount > 0 || screenState.busy
            clip: true
            model: screenState.cards
            spacing: 12
            topMargin: 16
            bottomMargin: 16
            boundsBehavior: Flickable.DragOverBounds

            // Pull to refresh: a drag past the top by more than 64 reloads.
            property bool pulled: false
            onContentYChanged: if (dragging && contentY < -topMargin - 64) pulled = true
            onDraggingChanged: {
                if (!dragging && pulled) {
                    pulled = false
                    screenState.load()
                }
            }

            delegate: ShadowedCard {
                id: card
                required property var modelData
                required property int index
                objectName: "orderCard" + index
                x: 16
                width: list.width - 32
                height: cardColumn.implicitHeight + 40

                ColumnLayout {
                    id: cardColumn
                    x: 20
                    y: 20
                    width: card.width - 40
                    spacing: 6

                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 8
                        Text {
                            objectName: "orderNo"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 100
                            text: card.modelData.orderNo
                            font: AppTokens.titleMd
                            color: AppTokens.ink
                            elide: Text.ElideRight
                        }
                        Rectangle {
                            objectName: "statusPill"
                            implicitWidth: statusText.implicitWidth + 20
                            implicitHeight: statusText.implicitHeight + 8
                            radius: height / 2
                            color: Qt.rgba(card.modelData.statusColor.r, card.modelData.statusColor.g,
                                           card.modelData.statusColor.b, 0.12)
                            Text {
                                id: statusText
                                objectName: "statusText"
                                anchors.centerIn: parent
                                text: card.modelData.statusLabel
                                font.family: AppTokens.caption.family
                                font.pixelSize: AppTokens.caption.pixelSize
                                font.weight: 600
                                color: card.modelData.statusColor
                            }
                        }
                    }
                    Text {
                        objectName: "partnerLine"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 100
                        text: card.modelData.partnerLine
                        font: AppTokens.body
                        color: AppTokens.ink
                        wrapMode: Text.Wrap
                    }
                    Text {
                        objectName: "dateLine"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 100
                        text: card.modelData.dateLine
                        font: AppTokens.caption
                        color: AppTokens.muted
                        wrapMode: Text.Wrap
                    }
                    Text {
                        objectName: "estimateLine"
                        visible: text !== ""
                        text: card.modelData.estimateLine
                        font: AppTokens.body
                        color: AppTokens.ink
                    }
                    Text {
                        objectName: "billLine"
                        visible: text !== ""
                        text: card.modelData.billLine
                        font: AppTokens.body
                        color: AppTokens.success
                    }
                    Rectangle {
                        visible: card.modelData.pending
                        Layout.fillWidth: true
                        Layout.topMargin: 6
                        implicitHeight: 1
                        color: AppTokens.border
                    }
                    Button {
                        objectName: "cancelButton"
                        visible: card.modelData.pending
                        Layout.alignment: Qt.AlignRight
                        flat: true
                        focusPolicy: Qt.NoFocus
                        Material.foreground: AppTokens.danger
                        contentItem: RowLayout {
                            spacing: 6
                            MaterialIcon { name: "cancel"; outlined: true; size: 18; color: AppTokens.danger }
                            Text {
                                text: "ยกเลิกออเดอร์"
                                font: AppTokens.body
                                color: AppTokens.danger
                            }
                        }
                        onClicked: screenState.cancel(card.index)
                    }
                }
            }
        }

        // No orders: the same pull reloads.
        Flickable {
            id: emptyView
            objectName: "emptyState"
            anchors.fill: parent
            visible: !list.visible
            contentHeight: height + 1
            boundsBehavior: Flickable.DragOverBounds
            property bool pulled: false
            onContentYChanged: if (dragging && contentY < -64) pulled = true
            onDraggingChanged: {
                if (!dragging && pulled) {
                    pulled = false
                    screenState.load()
                }
            }
            ColumnLayout {
                width: emptyView.width
                spacing: 0
                Item { implicitHeight: 100 }
                MaterialIcon {
                    Layout.alignment: Qt.AlignHCenter
                    name: "receipt_long"
                    size: 56
                    color: AppTokens.muted
                }
                Item { implicitHeight: 16 }
                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: "ยังไม่มีออเดอร์วันนี้"
                    font: AppTokens.titleMd
                    color: AppTokens.ink
                }
                Item { implicitHeight: 6 }
                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: "ดึงลงเพื่อโหลดใหม่"
                    font: AppTokens.caption
                    color: AppTokens.muted
                }
            }
        }
    }

    // While busy the page cannot be used.
    Rectangle {
        objectName: "busyOverlay"
        anchors.fill: parent
        visible: screenState.busy
        color: "#66000000"
        MouseArea { anchors.fill: parent }
        BusyIndicator {
            anchors.centerIn: parent
            running: screenState.busy
            Material.accent: "white"
        }
    }
}
