import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quelmar

// What the customer sees: a welcome while the till is idle, the running sale, or the payment
// with its QR code. It keeps nothing itself; the polling screen hands it each snapshot.
Rectangle {
    id: root

    // A snapshot of the till, or undefined before the first one.
    property var snapshot
    property bool disconnected: false
    signal closeRequested()

    color: AppTokens.page

    WifiCustomerDisplayViewState {
        id: viewState
        snapshot: root.snapshot
    }

    readonly property string mode: viewState.mode

    // An amount on the right of its label, shrunk to fit the width left.
    component AmountRow: RowLayout {
        property string caption
        property string amount
        property string amountName
        spacing: 12
        AppText {
            text: parent.caption
            font: AppTokens.body
            color: AppTokens.muted
        }
        AppText {
            objectName: parent.amountName
            Layout.fillWidth: true
            Layout.preferredWidth: 100
            text: parent.amount
            horizontalAlignment: Text.AlignRight
            font.family: AppTokens.fontFamily
            font.weight: Font.DemiBold
            font.pixelSize: 22
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 10
            color: AppTokens.ink
        }
    }

    component Divider: Rectangle {
        Layout.fillWidth: true
        implicitHeight: 1
        color: AppTokens.border
    }

    // Standby: a welcome with the shop's name.
    Flickable {
        id: standby
        objectName: "standbyView"
        anchors.fill: parent
        visible: root.mode === "standby"
        contentWidth: width
        contentHeight: Math.max(height, standbyColumn.implicitHeight + 48)
        clip: true

        ColumnLayout {
            id: standbyColumn
            width: standby.width - 48
            x: 24
            y: Math.max(24, (standby.contentHeight - implicitHeight) / 2)
            spacing: 16

            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: 110
                implicitHeight: 110
                radius: 55
                color: Qt.rgba(AppTokens.ink.r, AppTokens.ink.g, AppTokens.ink.b, 0.10)
                MaterialIcon {
                    anchors.centerIn: parent
                    name: "storefront"
                    size: 56
                    color: AppTokens.ink
                }
            }
            AppText {
                objectName: "standbyTitle"
                Layout.fillWidth: true
                Layout.preferredWidth: 100
                text: viewState.standbyTitle
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font.family: AppTokens.titleLg.family
                font.weight: AppTokens.titleLg.weight
                font.pixelSize: 34
                color: AppTokens.ink
            }
            AppText {
                Layout.fillWidth: true
                text: "รอทำรายการ"
                horizontalAlignment: Text.AlignHCenter
                font.family: AppTokens.fontFamily
                font.pixelSize: 18
                color: AppTokens.muted
            }
        }
    }

    // The sale and payment views leave the top left to the close button.
    Item {
        id: content
        anchors.fill: parent
        anchors.leftMargin: 64
        anchors.rightMargin: 16
        anchors.topMargin: 16
        anchors.bottomMargin: 16
        readonly property bool portrait: height > width
        readonly property real gap: 16

        // Sale: the header, the lines and the totals.
        Item {
            id: sale
            objectName: "saleView"
            anchors.fill: parent
            visible: root.mode === "sale"

            RowLayout {
                id: saleHeader
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.rightMargin: root.disconnected ? disconnectedPill.width + 8 : 0
                height: 40
                spacing: 8
                AppText {
                    objectName: "saleCompanyName"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 100
                    text: viewState.companyName
                    font: AppTokens.titleLg
                    color: AppTokens.ink
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                MaterialIcon {
                    visible: viewState.customerName !== ""
                    name: "person"
                    size: 22
                    color: AppTokens.muted
                }
                AppText {
                    objectName: "saleCustomerName"
                    visible: viewState.customerName !== ""
                    Layout.maximumWidth: 260
                    text: viewState.customerName
                    font: AppTokens.titleMd
                    color: AppTokens.muted
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }

            Item {
                id: saleBody
                anchors.top: saleHeader.bottom
                anchors.topMargin: 12
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom

                readonly property real totalsHeight: Math.min(totalsColumn.implicitHeight + 40, height * 0.6)

                ShadowedCard {
                    id: linesCard
                    objectName: "linesCard"
                    x: 0
                    y: 0
                    width: content.portrait ? saleBody.width : (saleBody.width - content.gap) * 3 / 5
                    height: content.portrait ? saleBody.height - content.gap - saleBody.totalsHeight : saleBody.height

                    AppText {
                        objectName: "noLines"
                        anchors.centerIn: parent
                        visible: lineList.count === 0
                        text: "ยังไม่มีรายการ"
                        font.family: AppTokens.fontFamily
                        font.pixelSize: 18
                        color: AppTokens.muted
                    }

                    ListView {
                        id: lineList
                        objectName: "lineList"
                        anchors.fill: parent
                        anchors.margins: 8
                        clip: true
                        model: viewState.lines
                        delegate: Item {
                            id: cdsLine
                            objectName: "cdsLine"
                            required property string title
                            required property string detail
                            required property string amount
                            required property int index
                            width: lineList.width
                            implicitHeight: lineRow.implicitHeight + 20

                            RowLayout {
                                id: lineRow
                                anchors.left: parent.left
                                anchors.right: parent.right
                                anchors.leftMargin: 12
                                anchors.rightMargin: 12
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 12
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    Layout.preferredWidth: 200
                                    spacing: 2
                                    AppText {
                                        objectName: "lineTitle"
                                        Layout.fillWidth: true
                                        Layout.preferredWidth: 100
                                        text: cdsLine.title
                                        elide: Text.ElideRight
                                        maximumLineCount: 1
                                        font.family: AppTokens.fontFamily
                                        font.weight: Font.Medium
                                        font.pixelSize: 18
                                        color: AppTokens.ink
                                    }
                                    AppText {
                                        objectName: "lineDetail"
                                        text: cdsLine.detail
                                        font: AppTokens.caption
                                        color: AppTokens.muted
                                    }
                                }
                                AppText {
                                    objectName: "lineAmount"
                                    Layout.maximumWidth: 220
                                    text: cdsLine.amount
                                    horizontalAlignment: Text.AlignRight
                                    font.family: AppTokens.fontFamily
                                    font.weight: Font.DemiBold
                                    font.pixelSize: 20
                                    fontSizeMode: Text.HorizontalFit
                                    minimumPixelSize: 10
                                    color: AppTokens.ink
                                }
                            }
                            Rectangle {
                                visible: cdsLine.index < lineList.count - 1
                                anchors.left: parent.left
                                anchors.right: parent.right
                                anchors.bottom: parent.bottom
                                height: 1
                                color: AppTokens.border
                            }
                        }
                    }
                }

                ShadowedCard {
                    id: totalsCard
                    objectName: "totalsCard"
                    x: content.portrait ? 0 : linesCard.width + content.gap
                    y: content.portrait ? linesCard.height + content.gap : 0
                    width: content.portrait ? saleBody.width : saleBody.width - linesCard.width - content.gap
                    height: content.portrait ? saleBody.totalsHeight : saleBody.height

                    Flickable {
                        id: totalsFlick
                        anchors.fill: parent
                        anchors.margins: 20
                        contentWidth: width
                        contentHeight: totalsColumn.implicitHeight
                        clip: true
                        ColumnLayout {
                            id: totalsColumn
                            width: totalsFlick.width
                            spacing: 10
                            AmountRow { Layout.fillWidth: true; caption: "ยอดรวม"; amount: viewState.totalPrice; amountName: "saleTotalPrice" }
                            AmountRow { Layout.fillWidth: true; caption: "ส่วนลด"; amount: viewState.discountTotal; amountName: "saleDiscountTotal" }
                            Divider {}
                            AppText {
                                text: "ยอดสุทธิ"
                                font: AppTokens.body
                                color: AppTokens.muted
                            }
                            AppText {
                                objectName: "saleGrandTotal"
                                Layout.fillWidth: true
                                Layout.preferredWidth: 100
                                text: viewState.grandTotal
                                horizontalAlignment: Text.AlignRight
                                font.family: AppTokens.kpiNumber.family
                                font.weight: AppTokens.kpiNumber.weight
                                font.pixelSize: 56
                                fontSizeMode: Text.HorizontalFit
                                minimumPixelSize: 12
                                color: AppTokens.ink
                            }
                        }
                    }
                }
            }
        }

        // Payment: the amounts and, when the PC program sends a payload, the QR code.
        Item {
            id: payment
            objectName: "paymentView"
            anchors.fill: parent
            visible: root.mode === "payment"

            ShadowedCard {
                id: paymentCard
                objectName: "paymentCard"
                x: 0
                y: 0
                width: !viewState.hasQr || content.portrait ? payment.width : (payment.width - content.gap) * 3 / 5
                height: viewState.hasQr && content.portrait ? (payment.height - content.gap) * 2 / 5 : payment.height

                Flickable {
                    id: paymentFlick
                    anchors.fill: parent
                    anchors.margins: 20
                    contentWidth: width
                    contentHeight: paymentColumn.implicitHeight
                    clip: true
                    ColumnLayout {
                        id: paymentColumn
                        width: paymentFlick.width
                        spacing: 10
                        AppText {
                            objectName: "paymentLabel"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 100
                            text: viewState.paymentLabel
                            font: AppTokens.titleLg
                            color: AppTokens.ink
                            elide: Text.ElideRight
                        }
                        AppText {
                            text: "ยอดสุทธิ"
                            font: AppTokens.body
                            color: AppTokens.muted
                        }
                        AppText {
                            objectName: "paymentGrandTotal"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 100
                            text: viewState.grandTotal
                            horizontalAlignment: Text.AlignRight
                            font.family: AppTokens.kpiNumber.family
                            font.weight: AppTokens.kpiNumber.weight
                            font.pixelSize: 60
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: 12
                            color: AppTokens.ink
                        }
                        Divider {}
                        AmountRow { Layout.fillWidth: true; caption: "รับเงิน"; amount: viewState.cash; amountName: "paymentCash" }
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 12
                            AppText {
                                text: "เงินทอน"
                                font: AppTokens.body
                                color: AppTokens.muted
                            }
                            AppText {
                                objectName: "paymentChange"
                                Layout.fillWidth: true
                                Layout.preferredWidth: 100
                                text: viewState.change
                                horizontalAlignment: Text.AlignRight
                                font.family: AppTokens.kpiNumber.family
                                font.weight: AppTokens.kpiNumber.weight
                                font.pixelSize: 32
                                fontSizeMode: Text.HorizontalFit
                                minimumPixelSize: 10
                                color: AppTokens.success
                            }
                        }
                    }
                }
            }

            ShadowedCard {
                id: qrCard
                objectName: "qrCard"
                visible: viewState.hasQr
                x: content.portrait ? 0 : paymentCard.width + content.gap
                y: content.portrait ? paymentCard.height + content.gap : 0
                width: content.portrait ? payment.width : payment.width - paymentCard.width - content.gap
                height: content.portrait ? payment.height - paymentCard.height - content.gap : payment.height

                AppText {
                    id: qrTitle
                    anchors.top: parent.top
                    anchors.topMargin: 16
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "สแกนเพื่อชำระเงิน"
                    font: AppTokens.titleMd
                    color: AppTokens.ink
                }
                AppText {
                    id: qrAmount
                    objectName: "qrAmount"
                    visible: viewState.qrAmount !== ""
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 12
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.leftMargin: 16
                    anchors.rightMargin: 16
                    height: visible ? 34 : 0
                    text: viewState.qrAmount
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.family: AppTokens.fontFamily
                    font.weight: Font.DemiBold
                    font.pixelSize: 24
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 10
                    color: AppTokens.ink
                }
                Item {
                    id: qrRoom
                    anchors.top: qrTitle.bottom
                    anchors.bottom: qrAmount.visible ? qrAmount.top : parent.bottom
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.margins: 12
                    QrCodeItem {
                        objectName: "paymentQr"
                        anchors.centerIn: parent
                        width: Math.max(0, Math.min(qrRoom.width, qrRoom.height))
                        height: width
                        margin: 10
                        text: viewState.qrPayload
                    }
                }
            }
        }
    }

    KeyToolButton {
        objectName: "closeDisplayButton"
        x: 8
        y: 8
        focusPolicy: Qt.TabFocus
        ToolTip.text: "ปิดจอลูกค้า"
        ToolTip.visible: hovered
        contentItem: MaterialIcon { name: "close"; size: 20; color: AppTokens.muted }
        onClicked: root.closeRequested()
    }

    Rectangle {
        id: disconnectedPill
        objectName: "disconnectedMark"
        visible: root.disconnected
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: 12
        anchors.rightMargin: 12
        implicitWidth: pillRow.implicitWidth + 24
        implicitHeight: pillRow.implicitHeight + 12
        radius: 999
        color: Qt.rgba(AppTokens.danger.r, AppTokens.danger.g, AppTokens.danger.b, 0.12)
        RowLayout {
            id: pillRow
            anchors.centerIn: parent
            spacing: 6
            MaterialIcon { name: "wifi_off"; size: 18; color: AppTokens.danger }
            AppText {
                text: "ขาดการเชื่อมต่อกับคอมพิวเตอร์"
                font: AppTokens.label
                color: AppTokens.danger
            }
        }
    }
}
