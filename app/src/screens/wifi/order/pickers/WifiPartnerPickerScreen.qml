import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quelmar

// Picks the customer (sale) or supplier (receipt) of an order.
Page {
    id: page
    objectName: "WifiPartnerPickerScreen"

    property string docType: "SALE"

    background: Rectangle { color: AppTokens.page }

    WifiPartnerPickerScreenState {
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
                objectName: "pageTitle"
                Layout.fillWidth: true
                text: screenState.pickPartnerTitle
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
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 16
            placeholderText: "ค้นหารหัส / ชื่อ" + screenState.partnerNoun
            onTextChanged: screenState.searchText = text
            Component.onCompleted: forceActiveFocus()
        }

        ListView {
            id: list
            objectName: "pickerList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: screenState.entries
            spacing: 8
            topMargin: 12
            bottomMargin: 16
            cacheBuffer: 400
            delegate: WifiPickerCard {
                required property int index
                width: list.width - 32
                x: 16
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
}
