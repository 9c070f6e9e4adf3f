import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quelmar

// Picks the customer (sale) or supplier (receipt) of an order.
ScreenFrame {
    id: page
    objectName: "WifiPartnerPickerScreen"

    property string docType: "SALE"

    heading: screenState.pickPartnerTitle
    busy: screenState.busy

    WifiPartnerPickerScreenState {
        id: screenState
        docType: page.docType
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
            rows: list
            Component.onCompleted: forceActiveFocus()
        }

        RowList {
            id: list
            objectName: "pickerList"
            Layout.fillWidth: true
            Layout.fillHeight: true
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
}
