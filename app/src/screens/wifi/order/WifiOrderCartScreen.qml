import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quelmar

// The order cart before it goes: partner, lines, remark; "ส่งออเดอร์" sends it to the PC program.
ScreenFrame {
    id: page
    objectName: "WifiOrderCartScreen"

    property string docType: "SALE"

    heading: screenState.kind.cartTitle
    busy: screenState.busy
    busyNote: screenState.busyNote
    busyStopText: screenState.busyStopText
    onBusyStopRequested: screenState.stopWaiting()

    WifiOrderCartScreenState {
        id: screenState
        docType: page.docType
    }

    actions: [
        KeyToolButton {
            objectName: "clearCartButton"
            visible: screenState.lineCount > 0
            focusPolicy: Qt.TabFocus
            ToolTip.text: "ล้างตะกร้า"
            ToolTip.visible: hovered
            contentItem: MaterialIcon { name: "delete_sweep"; outlined: true; color: AppTokens.ink }
            onClicked: screenState.clearAll()
        }
    ]

    // A round grey − or + button of a line.
    component LineStepButton: Rectangle {
        property string icon
        signal tapped()
        implicitWidth: 36
        implicitHeight: 36
        radius: 18
        color: AppTokens.page
        MaterialIcon { anchors.centerIn: parent; name: parent.icon; size: 20; color: AppTokens.ink }
        TapHandler { onTapped: parent.tapped() }
        FocusStop { radius: parent.radius; onActivated: parent.tapped() }
    }

    OrderQtyDialog {
        id: qtyDialog
        property int lineIndex: -1
        onFinished: (text, confirmed) => screenState.qtyEdited(lineIndex, text, confirmed)
    }

    function editQty(index) {
        const shown = screenState.qtyDialogOf(index)
        qtyDialog.lineIndex = index
        qtyDialog.heading = shown.title
        qtyDialog.label = shown.label
        qtyDialog.text = shown.text
        qtyDialog.open()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ListView {
            id: list
            objectName: "cartList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: screenState.lines
            spacing: 12
            topMargin: 16
            bottomMargin: 16
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: AppScrollBar {}
            DesktopScroll { flickable: list }
            readonly property real columnWidth: Math.min(width - 32, 620)

            header: Item {
                width: list.width
                height: partnerCard.height + 12
                Rectangle {
                    id: partnerCard
                    objectName: "partnerCard"
                    readonly property bool chosen: screenState.partnerName !== ""
                    x: (list.width - width) / 2
                    width: list.columnWidth
                    height: partnerRow.implicitHeight + 28
                    radius: AppTokens.borderRadius
                    color: "white"
                    border.width: 1
                    border.color: chosen ? AppTokens.border : AppTokens.warning
                    RowLayout {
                        id: partnerRow
                        anchors.fill: parent
                        anchors.margins: 14
                        spacing: 12
                        MaterialIcon {
                            name: partnerCard.chosen ? "person" : "person_add"
                            outlined: partnerCard.chosen
                            color: partnerCard.chosen ? AppTokens.ink : AppTokens.warning
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            Layout.preferredWidth: 40
                            spacing: 2
                            AppText {
                                text: screenState.kind.partnerNoun
                                font: AppTokens.caption
                                color: AppTokens.muted
                            }
                            AppText {
                                objectName: "partnerCardName"
                                Layout.fillWidth: true
                                text: partnerCard.chosen ? screenState.partnerName : "แตะเพื่อเลือก" + screenState.kind.partnerNoun
                                font: AppTokens.body
                                color: partnerCard.chosen ? AppTokens.ink : AppTokens.warning
                                elide: Text.ElideRight
                            }
                        }
                        MaterialIcon { name: "chevron_right"; size: 20; color: AppTokens.muted }
                    }
                    TapHandler { onTapped: screenState.pickPartner() }
                    FocusStop { radius: partnerCard.radius; onActivated: screenState.pickPartner() }
                }
            }

            delegate: Item {
                id: lineItem
                required property int index
                required property string itemCode
                required property string description
                required property string priceText
                required property string locationText
                required property bool locationMissing
                required property string storedAt
                required property string qtyText
                objectName: "cartLine"
                width: list.width
                height: card.height

                ShadowedCard {
                    id: card
                    x: (list.width - width) / 2
                    width: list.columnWidth
                    height: lineColumn.implicitHeight + 28
                    shadowOffsetY: AppTokens.listCardShadowOffsetY
                    shadowBlur: AppTokens.listCardShadowBlur

                    ColumnLayout {
                        id: lineColumn
                        x: 14
                        y: 14
                        width: parent.width - 28
                        spacing: 8

                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 8
                            ColumnLayout {
                                Layout.fillWidth: true
                                Layout.maximumWidth: lineColumn.width - 44
                                spacing: 2
                                AppText {
                                    objectName: "lineCode"
                                    text: lineItem.itemCode
                                    font.family: AppTokens.fontFamily
                                    font.pixelSize: 12
                                    font.weight: Font.Bold
                                    color: AppTokens.muted
                                }
                                AppText {
                                    objectName: "lineDescription"
                                    Layout.fillWidth: true
                                    text: lineItem.description
                                    font.family: AppTokens.fontFamily
                                    font.pixelSize: 14
                                    font.weight: Font.DemiBold
                                    color: AppTokens.ink
                                    wrapMode: Text.Wrap
                                }
                                AppText {
                                    objectName: "linePrice"
                                    visible: screenState.kind.showPrice
                                    Layout.fillWidth: true
                                    text: lineItem.priceText
                                    font: AppTokens.caption
                                    color: AppTokens.ink
                                    wrapMode: Text.Wrap
                                }
                                AppText {
                                    objectName: "lineStoredAt"
                                    visible: lineItem.storedAt !== ""
                                    text: lineItem.storedAt
                                    font: AppTokens.caption
                                    color: AppTokens.success
                                }
                            }
                            KeyToolButton {
                                objectName: "removeLineButton"
                                Layout.alignment: Qt.AlignTop
                                focusPolicy: Qt.TabFocus
                                implicitWidth: 36
                                implicitHeight: 36
                                ToolTip.text: "ลบรายการ"
                                ToolTip.visible: hovered
                                contentItem: MaterialIcon { name: "close"; size: 18; color: AppTokens.danger }
                                onClicked: screenState.remove(lineItem.index)
                            }
                        }

                        Item {
                            objectName: "lineLocationRow"
                            visible: screenState.kind.needsReceiveLocation
                            Layout.fillWidth: true
                            implicitHeight: locationLine.implicitHeight
                            RowLayout {
                                id: locationLine
                                anchors.fill: parent
                                spacing: 8
                                AppText { text: "รับเข้าที่"; font: AppTokens.label; color: AppTokens.muted }
                                AppText {
                                    objectName: "lineLocation"
                                    Layout.fillWidth: true
                                    Layout.preferredWidth: 40
                                    horizontalAlignment: Text.AlignRight
                                    text: lineItem.locationMissing ? "ยังไม่ระบุ (แตะเพื่อเลือก)" : lineItem.locationText
                                    font.family: AppTokens.fontFamily
                                    font.pixelSize: 14
                                    font.weight: Font.Bold
                                    color: lineItem.locationMissing ? AppTokens.warning : AppTokens.ink
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                }
                                MaterialIcon { name: "chevron_right"; size: 18; color: AppTokens.muted }
                            }
                            TapHandler { onTapped: screenState.changeLocation(lineItem.index) }
                            FocusStop { radius: 6; onActivated: screenState.changeLocation(lineItem.index) }
                        }

                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 8
                            AppText {
                                Layout.fillWidth: true
                                Layout.preferredWidth: 40
                                text: screenState.kind.qtyLabel
                                font: AppTokens.label
                                color: AppTokens.muted
                                elide: Text.ElideRight
                                maximumLineCount: 1
                            }
                            LineStepButton {
                                objectName: "lineMinus"
                                icon: "remove"
                                onTapped: screenState.stepQty(lineItem.index, -1)
                            }
                            KeyTextButton {
                                objectName: "lineQtyButton"
                                flat: true
                                focusPolicy: Qt.TabFocus
                                text: lineItem.qtyText
                                font: AppTokens.body
                                onClicked: page.editQty(lineItem.index)
                            }
                            LineStepButton {
                                objectName: "linePlus"
                                icon: "add"
                                onTapped: screenState.stepQty(lineItem.index, 1)
                            }
                        }
                    }
                }
            }

            footer: Item {
                width: list.width
                height: footerColumn.implicitHeight + 12
                ColumnLayout {
                    id: footerColumn
                    x: (list.width - width) / 2
                    y: 12
                    width: list.columnWidth
                    spacing: 12
                    AppText {
                        objectName: "emptyCartText"
                        visible: screenState.lineCount === 0
                        Layout.fillWidth: true
                        Layout.topMargin: 24
                        Layout.bottomMargin: 24
                        horizontalAlignment: Text.AlignHCenter
                        text: "ยังไม่มีรายการในตะกร้า"
                        font: AppTokens.body
                        color: AppTokens.muted
                    }
                    // Up to two lines high; a longer remark scrolls inside the box.
                    ScrollView {
                        id: remarkBox
                        objectName: "remarkBox"
                        readonly property real twoLines: remarkField.topPadding + remarkField.bottomPadding
                                                         + 2 * remarkMetrics.lineSpacing
                        Layout.fillWidth: true
                        Layout.preferredHeight: Math.min(remarkField.implicitHeight, twoLines)
                        background: Rectangle { radius: 12; color: "white"; border.width: 1; border.color: AppTokens.border }
                        FontMetrics { id: remarkMetrics; font: AppTokens.body }
                        AppTextArea {
                            id: remarkField
                            objectName: "remarkField"
                            placeholderText: "หมายเหตุ"
                            font: AppTokens.body
                            leftPadding: 12
                            rightPadding: 12
                            wrapMode: TextEdit.Wrap
                            background: null
                            // Tab goes on to the send button, as in any form (the list's DesktopScroll
                            // takes it in reading order); a remark holds no tabs.
                            // Both ways: the box shows the cart's remark (also after the cart
                            // is cleared or sent), and every keystroke goes into the cart.
                            text: screenState.remark
                            onTextChanged: screenState.remark = text
                        }
                    }
                }
            }
        }

        // The estimate and the send button.
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: sendColumn.implicitHeight + 32
            color: "white"
            ColumnLayout {
                id: sendColumn
                anchors.horizontalCenter: parent.horizontalCenter
                y: 16
                width: Math.min(parent.width - 32, 620)
                spacing: 10

                ColumnLayout {
                    objectName: "estimateBlock"
                    visible: screenState.kind.showPrice && screenState.lineCount > 0
                    Layout.fillWidth: true
                    spacing: 2
                    RowLayout {
                        Layout.fillWidth: true
                        AppText { Layout.fillWidth: true; text: "ยอดประมาณการ"; font: AppTokens.body; color: AppTokens.ink }
                        AppText {
                            objectName: "estimateValue"
                            text: screenState.estimateText
                            font: AppTokens.titleMd
                            color: AppTokens.ink
                        }
                    }
                    AppText {
                        objectName: "estimateNote"
                        text: screenState.estimateNote
                        font: AppTokens.caption
                        color: AppTokens.muted
                    }
                }

                Rectangle {
                    id: sendButton
                    objectName: "sendButton"
                    readonly property bool active: screenState.lineCount > 0
                    Layout.fillWidth: true
                    implicitHeight: 52
                    radius: 12
                    color: active ? AppTokens.ink : AppTokens.border
                    RowLayout {
                        anchors.centerIn: parent
                        spacing: 8
                        MaterialIcon { name: "send"; size: 20; color: "white" }
                        AppText {
                            text: "ส่งออเดอร์"
                            font.family: AppTokens.fontFamily
                            font.pixelSize: 15
                            font.weight: Font.Bold
                            color: "white"
                        }
                    }
                    TapHandler {
                        enabled: sendButton.active
                        onTapped: screenState.submit()
                    }
                    FocusStop {
                        id: sendFocus
                        objectName: "sendFocus"
                        enabled: sendButton.active
                        radius: sendButton.radius
                        onActivated: screenState.submit()
                    }
                }
            }
        }
    }
}
