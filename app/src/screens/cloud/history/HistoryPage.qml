import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quelmar

// The layout of the cloud pages that list lines over a date range, embedded in the shell's
// body: the date bar (with an optional summary at its end), the search field, a heading row and
// the cards under pull-to-refresh. While a load runs only the list is covered; the date chips
// and the search field stay usable.
ScreenFrame {
    id: page
    showTitleBar: false
    showBack: false

    // The page's HistoryScreenState.
    property var history
    property string rightHead
    property Component summary: null
    // False while there are no lines at all: "No data available".
    property bool hasData: true
    property alias model: cards.model
    property alias delegate: cards.delegate

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        DateRangeBar {
            objectName: "dateRangeBar"
            Layout.fillWidth: true
            Layout.margins: 16
            Layout.bottomMargin: 0
            fromText: page.history ? page.history.fromText : ""
            toText: page.history ? page.history.toText : ""
            trailing: page.summary
            onFromClicked: page.history.pickDate(true)
            onToClicked: page.history.pickDate(false)
        }

        AppTextField {
            id: searchField
            objectName: "searchField"
            Layout.fillWidth: true
            Layout.margins: 16
            Layout.bottomMargin: 0
            leftPadding: 16
            rightPadding: 48
            topPadding: 0
            bottomPadding: 0
            verticalAlignment: TextInput.AlignVCenter
            placeholderText: "ค้นหาสินค้า..."
            placeholderTextColor: AppTokens.muted
            font: AppTokens.body
            color: AppTokens.ink
            Material.accent: AppTokens.ink
            background: Rectangle {
                implicitHeight: 48
                radius: 12
                color: "#eceeef"
            }
            KeyToolButton {
                objectName: "searchIcon"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                focusPolicy: Qt.TabFocus
                contentItem: MaterialIcon { name: "search"; color: AppTokens.muted }
                onClicked: searchField.forceActiveFocus()
            }
            onTextChanged: if (page.history) page.history.searchText = text
            Connections {
                target: page.history
                function onSearchTextChanged() {
                    if (searchField.text !== page.history.searchText)
                        searchField.text = page.history.searchText
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.topMargin: 16
            AppText { Layout.fillWidth: true; text: "รายละเอียดสินค้า"; font: AppTokens.caption; color: AppTokens.muted }
            AppText { objectName: "rightHead"; text: page.rightHead; font: AppTokens.caption; color: AppTokens.muted }
        }

        RefreshableList {
            id: cards
            objectName: "historyList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            // Full width, in line with the search and heading rows above.
            maxWidth: width
            spacing: 0
            // The scroll bar lies over the cards' clear side margin and takes only what it covers beyond.
            rowMargin: AppTokens.listCardSideMargin
            loading: page.history ? page.history.busy : false
            emptyIcon: ""
            emptyText: page.hasData ? "" : "No data available"
            // A failed load says so rather than show an empty range as if it had no lines.
            loadFailed: page.history ? page.history.loadFailed : false
            onRefresh: page.history.load()

            BusyOverlay { busy: page.history ? page.history.busy : false }
        }
    }

    StockCountDatePicker {
        id: datePicker
        objectName: "datePicker"
        initialDate: page.history ? page.history.pickerInitial : new Date()
        firstDate: page.history ? page.history.pickerFirst : new Date()
        lastDate: page.history ? page.history.pickerLast : new Date()
        onPicked: (day) => page.history.closeDatePicker(day)
        onDismissed: page.history.closeDatePicker(new Date(NaN))
    }

    Connections {
        target: page.history
        function onPickerChanged() {
            if (page.history.pickerOpen)
                datePicker.open()
            else
                datePicker.close()
        }
    }
}
