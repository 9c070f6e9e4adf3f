import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quelmar

// Picks an item for an order from a list; a sale item also gets a storage location with stock.
ScreenFrame {
    id: page
    objectName: "WifiOrderProductPickerScreen"

    property string docType: "SALE"

    heading: "เลือกสินค้า"
    busy: screenState.busy

    WifiOrderProductPickerScreenState {
        id: screenState
        docType: page.docType
        onChoosingLocationChanged: choosingLocation ? locationDialog.open() : locationDialog.close()
    }

    ColumnLayout {
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, 620)
        height: parent.height
        spacing: 0

        WifiPickerSearchField {
            id: searchField
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 16
            placeholderText: "ค้นหารหัส / ชื่อสินค้า"
            onTextChanged: screenState.searchText = text
            rows: list
            detector: screenState.detector
            Component.onCompleted: forceActiveFocus()
        }

        RowList {
            id: list
            objectName: "pickerList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            model: screenState.rows
            spacing: 8
            topMargin: 12
            bottomMargin: 16
            cacheBuffer: 400
            delegate: WifiPickerCard {
                required property int index
                width: list.width - 32
                x: 16
                showsPicture: true
                showsQty: !screenState.receipt
                onTapped: screenState.pick(index)
            }
        }
    }

    // The storage location to take a sale item from, when it has stock at several.
    Dialog {
        id: locationDialog
        PopupGuard { popup: locationDialog }
        objectName: "locationChoiceDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: parent ? Math.min(420, parent.width - 32) : 420
        height: Math.min((parent ? parent.height : 800) - 48, implicitHeight)
        modal: true
        closePolicy: Popup.CloseOnEscape
        onClosed: screenState.answerLocation(-1)
        padding: 24
        topPadding: 8
        background: Rectangle { radius: 28; color: "white" }

        header: AppText {
            topPadding: 24
            leftPadding: 24
            rightPadding: 24
            text: "เลือกที่จัดเก็บ"
            font: AppTokens.titleLg
            color: AppTokens.ink
        }

        contentItem: ColumnLayout {
            spacing: 8
            RowLayout {
                spacing: 12
                ItemThumbnail {
                    size: 40
                    address: screenState.choiceImageUrl
                }
                AppText {
                    objectName: "choiceHeading"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 100
                    text: screenState.choiceHeading
                    font: AppTokens.body
                    color: AppTokens.ink
                    wrapMode: Text.Wrap
                }
            }
            // One row per location with stock, however many: a lazy list that scrolls once the
            // dialog fills the window.
            RowList {
                id: choiceList
                objectName: "choiceList"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredHeight: contentHeight
                spacing: 8
                model: screenState.choiceEntries
                delegate: KeyItemDelegate {
                    id: entry
                    required property string name
                    required property string qty
                    required property int index
                    objectName: "choiceEntry"
                    // The list is the Tab stop; its arrow keys move through the entries.
                    focusPolicy: Qt.ClickFocus
                    width: ListView.view.width
                    contentItem: RowLayout {
                        AppText {
                            Layout.fillWidth: true
                            Layout.preferredWidth: 100
                            text: entry.name
                            font: AppTokens.body
                            color: AppTokens.ink
                            elide: Text.ElideRight
                        }
                        AppText {
                            text: entry.qty
                            font.family: AppTokens.fontFamily
                            font.pixelSize: AppTokens.body.pixelSize
                            font.weight: Font.DemiBold
                            color: AppTokens.ink
                        }
                    }
                    onClicked: screenState.answerLocation(index)
                }
            }
        }

        footer: DialogButtonBox {
            background: null
            KeyTextButton {
                objectName: "choiceCancel"
                text: "ยกเลิก"
                flat: true
                DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
            }
            onRejected: screenState.answerLocation(-1)
        }
    }
}
