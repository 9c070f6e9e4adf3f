import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quelmar

// The item being counted: its codes and group, the excess note, the counted quantity (typed,
// stepped or spoken) and what the PC program knows of it.
ShadowedCard {
    id: card
    objectName: "productCard"
    property WifiStockCountScanScreenState countState
    readonly property alias qtyField: qtyField
    implicitHeight: productColumn.implicitHeight + 32

    // A caption over a bold figure with a small line below.
    component Figure: ColumnLayout {
        property alias caption: figureCaption.text
        property alias value: figureValue.text
        property alias valueColor: figureValue.color
        property alias valueName: figureValue.objectName
        property alias note: figureNote.text
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        spacing: 2
        AppText { id: figureCaption; Layout.fillWidth: true; font: AppTokens.caption; color: AppTokens.muted; elide: Text.ElideRight }
        AppText {
            id: figureValue
            Layout.fillWidth: true
            font.family: AppTokens.fontFamily
            font.pixelSize: 18
            font.weight: Font.Bold
            color: AppTokens.ink
            // Three figures share the row: a long one is set smaller, not cut.
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 10
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
        AppText { id: figureNote; Layout.fillWidth: true; font: AppTokens.caption; color: AppTokens.muted; elide: Text.ElideRight }
    }

    ColumnLayout {
        id: productColumn
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            ItemThumbnail {
                Layout.alignment: Qt.AlignTop
                size: 48
                address: card.countState.pictureAddress
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                AppText {
                    objectName: "itemCode"
                    Layout.fillWidth: true
                    text: card.countState.itemCode
                    font.family: AppTokens.fontFamily
                    font.pixelSize: 13
                    font.weight: Font.Bold
                    color: AppTokens.muted
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                AppText {
                    objectName: "itemName"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 100
                    text: card.countState.itemName
                    font.family: AppTokens.fontFamily
                    font.pixelSize: 15
                    font.weight: Font.Bold
                    color: AppTokens.ink
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                Rectangle {
                    objectName: "groupChip"
                    visible: card.countState.groupName !== ""
                    Layout.topMargin: 2
                    // As wide as its name, at most the column.
                    Layout.fillWidth: true
                    Layout.maximumWidth: implicitWidth
                    implicitWidth: groupText.implicitWidth + 16
                    implicitHeight: groupText.implicitHeight + 6
                    radius: 8
                    color: AppTokens.page
                    AppText {
                        id: groupText
                        anchors.centerIn: parent
                        width: parent.width - 16
                        text: card.countState.groupName
                        font: AppTokens.caption
                        color: AppTokens.muted
                        horizontalAlignment: Text.AlignHCenter
                        elide: Text.ElideRight
                    }
                }
            }
        }

        Rectangle {
            objectName: "excessNote"
            visible: card.countState.excess
            Layout.fillWidth: true
            implicitHeight: excessRow.implicitHeight + 20
            radius: 12
            color: Qt.rgba(0.961, 0.620, 0.043, 0.12)
            border.width: 1
            border.color: Qt.rgba(0.961, 0.620, 0.043, 0.5)
            RowLayout {
                id: excessRow
                anchors.fill: parent
                anchors.margins: 10
                spacing: 8
                MaterialIcon { name: "warning"; size: 20; color: AppTokens.warning }
                AppText {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 100
                    text: "สินค้านี้ไม่อยู่ในเอกสาร จะถูกบันทึกเป็น \"ของเกิน\""
                    font: AppTokens.caption
                    color: "#92400e"
                    wrapMode: Text.Wrap
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 8
            AppText { text: "จำนวนที่นับ"; font: AppTokens.caption; color: AppTokens.muted }
            RowLayout {
                Layout.fillWidth: true
                spacing: 10
                QtyStepButton {
                    objectName: "minusButton"
                    iconName: "remove"
                    onStepped: card.countState.stepQty(-1)
                }
                AppTextField {
                    id: qtyField
                    objectName: "qtyField"
                    Layout.fillWidth: true
                    implicitHeight: 56
                    topPadding: 0
                    bottomPadding: 0
                    horizontalAlignment: TextInput.AlignHCenter
                    verticalAlignment: TextInput.AlignVCenter
                    font: AppTokens.kpiNumber
                    color: AppTokens.ink
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                    // A comma gets in: the reader takes "1,200" and refuses "1,5" rather than count 15.
                    // Thai digits get in too, and the digit row types digits under any layout.
                    validator: RegularExpressionValidator { regularExpression: /[0-9.,๐-๙]*/ }
                    FigureKeys {}
                    text: card.countState.qtyText
                    // Every change, also the text a scanner's burst leaves behind when it is given back.
                    onTextChanged: card.countState.qtyText = text
                    // Not `accepted`: a spoken quantity may not pass the validator.
                    Keys.onReturnPressed: card.countState.save()
                    Keys.onEnterPressed: card.countState.save()
                    background: Rectangle {
                        radius: 14
                        color: AppTokens.page
                        border.width: 1
                        border.color: qtyField.activeFocus ? AppTokens.ink : AppTokens.border
                    }
                }
                QtyStepButton {
                    objectName: "plusButton"
                    iconName: "add"
                    onStepped: card.countState.stepQty(1)
                }
            }

            // Counting by voice.
            RowLayout {
                objectName: "micRow"
                visible: card.countState.voiceEnabled
                Layout.fillWidth: true
                spacing: 10
                Rectangle {
                    objectName: "micButton"
                    implicitWidth: 44
                    implicitHeight: 44
                    radius: 22
                    color: card.countState.listening ? AppTokens.lime : "white"
                    border.width: card.countState.listening ? 0 : 1
                    border.color: AppTokens.border
                    MaterialIcon {
                        anchors.centerIn: parent
                        name: card.countState.listening ? "mic" : "mic_none"
                        outlined: !card.countState.listening
                        color: card.countState.listening ? AppTokens.inkOnLime : AppTokens.ink
                    }
                    TapHandler {
                        onTapped: card.countState.listening ? card.countState.stopListening() : card.countState.startListening()
                    }
                    FocusStop {
                        objectName: "micStop"
                        radius: parent.radius
                        onActivated: card.countState.listening ? card.countState.stopListening() : card.countState.startListening()
                    }
                }
                AppText {
                    objectName: "voiceLine"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 100
                    text: card.countState.voiceMessage !== "" ? card.countState.voiceMessage
                                                              : "แตะไมค์แล้วพูดจำนวน เช่น \"สิบสอง\""
                    font: AppTokens.caption
                    color: AppTokens.muted
                    wrapMode: Text.Wrap
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Figure {
                caption: "คงเหลือ"
                value: card.countState.onhandText
                valueName: "onhandValue"
                note: card.countState.unitName
            }
            Figure {
                caption: "ตรวจนับแล้ว"
                value: card.countState.countedText
                valueName: "countedValue"
                valueColor: card.countState.countedColor
                note: card.countState.unitName
            }
            Figure {
                caption: "ราคาขาย"
                value: card.countState.priceText
                valueName: "priceValue"
                note: "บาท"
            }
        }
    }
}
