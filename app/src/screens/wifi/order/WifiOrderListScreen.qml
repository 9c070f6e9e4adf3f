import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quelmar

// Today's orders of one kind sent from this device, with their state at the PC program.
ScreenFrame {
    id: page
    objectName: "WifiOrderListScreen"

    // "SALE" or "RECEIVE", as the order scan screen passes it.
    property string docType: "SALE"

    heading: screenState.todayTitle
    busy: screenState.busy
    busyNote: screenState.busyNote
    busyStopText: screenState.busyStopText
    onBusyStopRequested: screenState.stopWaiting()

    WifiOrderListScreenState {
        id: screenState
        docType: page.docType
    }

    RefreshableList {
        id: orders
        anchors.fill: parent
        model: screenState.cards
        loading: screenState.busy
        list.objectName: "orderList"
        emptyIcon: "receipt_long"
        emptyText: "ยังไม่มีออเดอร์วันนี้"
        emptyHint: "ดึงลงเพื่อโหลดใหม่"
        onRefresh: screenState.load()

        delegate: ShadowedCard {
            id: card
            required property int index
            required property string orderNo
            required property string statusLabel
            required property color statusColor
            required property string partnerLine
            required property string dateLine
            required property string estimateLine
            required property string billLine
            required property bool pending
            objectName: "orderCard" + index
            x: 16
            width: orders.listWidth - 32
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
                    AppText {
                        objectName: "orderNo"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 100
                        text: card.orderNo
                        font: AppTokens.titleMd
                        color: AppTokens.ink
                        elide: Text.ElideRight
                    }
                    Rectangle {
                        objectName: "statusPill"
                        // Whole beside the order number; a status text the screen does not know
                        // takes at most half the card.
                        Layout.maximumWidth: cardColumn.width / 2
                        implicitWidth: statusText.implicitWidth + 20
                        implicitHeight: statusText.implicitHeight + 8
                        radius: height / 2
                        color: Qt.rgba(card.statusColor.r, card.statusColor.g,
                                       card.statusColor.b, 0.12)
                        AppText {
                            id: statusText
                            objectName: "statusText"
                            anchors.centerIn: parent
                            width: Math.min(implicitWidth, parent.width - 20)
                            elide: Text.ElideRight
                            text: card.statusLabel
                            font.family: AppTokens.caption.family
                            font.pixelSize: AppTokens.caption.pixelSize
                            font.weight: 600
                            color: card.statusColor
                        }
                    }
                }
                AppText {
                    objectName: "partnerLine"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 100
                    text: card.partnerLine
                    font: AppTokens.body
                    color: AppTokens.ink
                    wrapMode: Text.Wrap
                }
                AppText {
                    objectName: "dateLine"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 100
                    text: card.dateLine
                    font: AppTokens.caption
                    color: AppTokens.muted
                    wrapMode: Text.Wrap
                }
                AppText {
                    objectName: "estimateLine"
                    Layout.fillWidth: true
                    elide: Text.ElideRight
                    visible: text !== ""
                    text: card.estimateLine
                    font: AppTokens.body
                    color: AppTokens.ink
                }
                AppText {
                    objectName: "billLine"
                    Layout.fillWidth: true
                    elide: Text.ElideRight
                    visible: text !== ""
                    text: card.billLine
                    font: AppTokens.body
                    color: AppTokens.success
                }
                Rectangle {
                    visible: card.pending
                    Layout.fillWidth: true
                    Layout.topMargin: 6
                    implicitHeight: 1
                    color: AppTokens.border
                }
                KeyTextButton {
                    objectName: "cancelButton"
                    visible: card.pending
                    Layout.alignment: Qt.AlignRight
                    flat: true
                    focusPolicy: Qt.TabFocus
                    contentItem: RowLayout {
                        spacing: 6
                        MaterialIcon { name: "cancel"; outlined: true; size: 18; color: AppTokens.danger }
                        AppText {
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
}
