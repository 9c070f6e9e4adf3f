import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quelmar

// Picks an item for an order from a list; a sale item also gets a storage location with stock.
Page {
    id: page
    objectName: "WifiOrderProductPickerScreen"

    property string docType: "SALE"

    background: Rectangle { color: AppTokens.page }

    WifiOrderProductPickerScreenState {
        id: screenState
        docType: page.docType
        onChoosingLocationChanged: choosingLocation ? locationDialog.open() : locationDialog.close()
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
                Layout.fillWidth: true
                text: "เลือกสินค้า"
                font: AppTokens.titleMd
                color: AppTokens.ink
            }
        }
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
            Component.onCompleted: forceActiveFocus()
        }

        ListView {
            id: list
            objectName: "pickerList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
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

    // The storage location to take a sale item from, when it has stock at several.
    Dialog {
        id: locationDialog
        objectName: "locationChoiceDialog"
        readonly property var choice: screenState.locationChoice
        readonly property var entries: choice.entries || []
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: parent ? Math.min(420, parent.width - 32) : 420
        modal: true
        closePolicy: Popup.CloseOnEscape
        onClosed: screenState.answerLocation(-1)
        padding: 24
        topPadding: 8
        Material.accent: AppTokens.ink
        background: Rectangle { radius: 28; color: "white" }

        header: Text {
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
                    address: locationDialog.choice.imageUrl || ""
                }
                Text {
                    objectName: "choiceHeading"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 100
                    text: locationDialog.choice.heading || ""
                    font: AppTokens.body
                    color: AppTokens.ink
                    wrapMode: Text.Wrap
                }
            }
            Repeater {
                model: locationDialog.entries
                delegate: ItemDelegate {
                    id: entry
                    required property var modelData
                    required property int index
                    objectName: "choiceEntry"
                    Layout.fillWidth: true
                    contentItem: RowLayout {
                        Text {
                            Layout.fillWidth: true
                            Layout.preferredWidth: 100
                            text: entry.modelData.name
                            font: AppTokens.body
                            color: AppTokens.ink
                            elide: Text.ElideRight
                        }
                        Text {
                            text: entry.modelData.qty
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
            Button {
                objectName: "choiceCancel"
                text: "ยกเลิก"
                flat: true
                DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
            }
            onRejected: screenState.answerLocation(-1)
        }
    }
}
