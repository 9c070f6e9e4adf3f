import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quelmar

// The cloud stock list, embedded in the shell's body: search, pills, paged cards, CSV and the
// printed count sheet; a tap on a card shows the item's locations.
ScreenFrame {
    id: page
    objectName: "StockBalance"
    showTitleBar: false
    showBack: false
    firstField: searchField

    StockBalanceState {
        id: screenState
        onSearchTextChanged: if (searchField.text !== searchText) searchField.text = searchText
        onScrollToTop: cards.list.positionViewAtBeginning()
    }

    readonly property bool narrow: width < 700

    component FilterPill: KeyButton {
        id: pill
        property string glyph
        property string label
        property bool selected: false
        property color tone: AppTokens.ink
        implicitHeight: 34
        leftPadding: 12
        rightPadding: 14
        focusPolicy: Qt.TabFocus
        ringRadius: 17
        background: Rectangle {
            radius: 17
            color: pill.selected ? pill.tone : "white"
            border.width: pill.selected ? 0 : 1
            border.color: AppTokens.border
        }
        contentItem: Row {
            spacing: 6
            MaterialIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: pill.glyph
                size: 16
                width: 16
                height: 16
                color: pill.selected ? "white" : AppTokens.muted
            }
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                text: pill.label
                font: AppTokens.caption
                color: pill.selected ? "white" : AppTokens.muted
            }
        }
    }

    component ExportButton: KeyButton {
        id: exportButton
        property string glyph
        property string label
        implicitHeight: 34
        leftPadding: 12
        rightPadding: 14
        focusPolicy: Qt.TabFocus
        ringRadius: 10
        background: Rectangle {
            radius: 10
            color: exportButton.enabled ? AppTokens.ink : AppTokens.border
        }
        contentItem: Row {
            spacing: 6
            MaterialIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: exportButton.glyph
                size: 16
                width: 16
                height: 16
                color: exportButton.enabled ? "white" : AppTokens.muted
            }
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                text: exportButton.label
                font: AppTokens.caption
                color: exportButton.enabled ? "white" : AppTokens.muted
            }
        }
    }

    component PageSizeButton: KeyButton {
        id: sizeButton
        property int size
        property bool selected: false
        implicitWidth: 44
        implicitHeight: 32
        focusPolicy: Qt.TabFocus
        background: Rectangle {
            radius: 8
            color: sizeButton.selected ? AppTokens.ink : "white"
            border.width: sizeButton.selected ? 0 : 1
            border.color: AppTokens.border
        }
        contentItem: AppText {
            text: sizeButton.size
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font: AppTokens.caption
            color: sizeButton.selected ? "white" : AppTokens.ink
        }
    }

    component NavButton: KeyToolButton {
        id: nav
        property string glyph
        focusPolicy: Qt.TabFocus
        contentItem: MaterialIcon { name: nav.glyph; color: nav.enabled ? AppTokens.ink : AppTokens.border }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        AppTextField {
            id: searchField
            objectName: "searchField"
            Layout.fillWidth: true
            Layout.margins: 16
            Layout.bottomMargin: 0
            leftPadding: 44
            rightPadding: 44
            topPadding: 0
            bottomPadding: 0
            verticalAlignment: TextInput.AlignVCenter
            placeholderText: "ค้นหารหัส / ชื่อสินค้า / กลุ่ม / คลัง"
            placeholderTextColor: AppTokens.muted
            font: AppTokens.body
            color: AppTokens.ink
            Material.accent: AppTokens.ink
            background: Rectangle {
                implicitHeight: 48
                radius: 12
                color: "white"
                border.width: searchField.activeFocus ? 2 : 1
                border.color: searchField.activeFocus ? AppTokens.ink : AppTokens.border
            }
            MaterialIcon {
                anchors.verticalCenter: parent.verticalCenter
                x: 12
                name: "search"
                color: AppTokens.muted
            }
            KeyToolButton {
                objectName: "clearSearch"
                anchors.verticalCenter: parent.verticalCenter
                anchors.right: parent.right
                visible: searchField.text !== ""
                focusPolicy: Qt.TabFocus
                ToolTip.text: "ล้าง"
                ToolTip.visible: hovered
                contentItem: MaterialIcon { name: "close"; size: 20; color: AppTokens.muted }
                onClicked: screenState.clearSearch()
            }
            onTextChanged: screenState.searchText = text
        }

        GridLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            Layout.topMargin: 12
            Layout.bottomMargin: 4
            columns: page.narrow ? 1 : 2
            columnSpacing: 12
            rowSpacing: 10

            Flow {
                Layout.fillWidth: true
                spacing: 8
                FilterPill {
                    objectName: "pillAllWarehouses"
                    glyph: "warehouse"
                    label: "ทุกคลัง"
                    selected: screenState.allWarehouses
                    onClicked: screenState.allWarehouses = !selected
                }
                FilterPill {
                    objectName: "pillIncludeZero"
                    glyph: "exposure_zero"
                    label: "รวมยอด 0"
                    selected: screenState.includeZero
                    onClicked: screenState.includeZero = !selected
                }
                FilterPill {
                    objectName: "pillOutOfStock"
                    glyph: "remove_shopping_cart"
                    label: "หมด"
                    tone: AppTokens.danger
                    selected: screenState.outOfStock
                    onClicked: screenState.outOfStock = !selected
                }
                FilterPill {
                    objectName: "pillLow"
                    glyph: "warning"
                    label: "ใกล้หมด"
                    tone: AppTokens.warning
                    selected: screenState.low
                    onClicked: screenState.low = !selected
                }
            }
            RowLayout {
                Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
                spacing: 8
                AppText {
                    objectName: "shownCount"
                    // No count of a stock that could not be loaded: the list says why it is empty.
                    visible: !(screenState.loadFailed && screenState.shownCount === 0)
                    text: screenState.shownCount + " รายการ"
                    font: AppTokens.caption
                    color: AppTokens.muted
                }
                ExportButton {
                    objectName: "printButton"
                    glyph: "print"
                    label: "พิมพ์"
                    enabled: screenState.shownCount > 0 && !screenState.exporting
                    onClicked: screenState.askPrintMode()
                }
                ExportButton {
                    objectName: "csvButton"
                    glyph: "download"
                    label: "CSV"
                    enabled: screenState.shownCount > 0 && !screenState.exporting
                    onClicked: screenState.exportCsv()
                }
            }
        }

        RefreshableList {
            id: cards
            Layout.fillWidth: true
            Layout.fillHeight: true
            // Full width, in line with the search and heading rows above.
            maxWidth: width
            spacing: 0
            // The scroll bar lies over the cards' clear side margin and takes only what it covers beyond.
            rowMargin: AppTokens.listCardSideMargin
            model: screenState.rows
            loading: screenState.busy
            emptyIcon: "inventory_2"
            loadFailed: screenState.loadFailed
            onRefresh: screenState.load()
            delegate: StockBalanceItem {
                required property int index
                width: ListView.view.rowWidth
                onTapped: screenState.showLocations(index)
            }

            BusyOverlay { busy: screenState.busy || screenState.lookupBusy }
        }

        // The pager, only with rows to show.
        Rectangle {
            objectName: "pagerBar"
            Layout.fillWidth: true
            visible: screenState.shownCount > 0
            implicitHeight: pager.implicitHeight + 16
            color: "white"
            RowLayout {
                id: pager
                anchors.verticalCenter: parent.verticalCenter
                x: 16
                width: parent.width - 32
                spacing: 8
                PageSizeButton {
                    objectName: "pageSize50"
                    size: 50
                    selected: screenState.pageSize === 50
                    onClicked: screenState.setPageSize(50)
                }
                PageSizeButton {
                    objectName: "pageSize100"
                    size: 100
                    selected: screenState.pageSize === 100
                    onClicked: screenState.setPageSize(100)
                }
                AppText {
                    objectName: "pagerText"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignRight
                    text: screenState.pagerText
                    font: AppTokens.caption
                    color: AppTokens.ink
                }
                NavButton {
                    objectName: "previousPage"
                    glyph: "chevron_left"
                    enabled: screenState.hasPrevious
                    onClicked: screenState.previousPage()
                }
                NavButton {
                    objectName: "nextPage"
                    glyph: "chevron_right"
                    enabled: screenState.hasNext
                    onClicked: screenState.nextPage()
                }
            }
        }
    }

    StockBalanceLocationDialog {
        id: locationDialog
        detail: screenState.locationDetail
        onClosed: screenState.closeLocations()
    }

    // Which sheet to print: a tap outside or Escape answers nothing. The quick sheet has the
    // focus, so Enter at once never starts the long wait for every picture.
    PagePopup {
        id: printChoice
        objectName: "printChoiceDialog"
        initialFocus: withoutPictures
        anchors.centerIn: parent
        width: Math.min(420, page.width - 48)
        padding: 24
        closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
        background: Rectangle { radius: AppTokens.borderRadius; color: "white" }
        property int answer: StockBalanceState.NoPrint
        onAboutToShow: answer = StockBalanceState.NoPrint
        onClosed: screenState.choosePrintMode(answer)
        contentItem: ColumnLayout {
            spacing: 16
            AppText { text: "พิมพ์ใบนับสต๊อก"; font: AppTokens.titleMd; color: AppTokens.ink }
            AppText {
                objectName: "printChoiceText"
                Layout.fillWidth: true
                text: screenState.printChoiceText
                font: AppTokens.body
                color: AppTokens.ink
                wrapMode: Text.Wrap
            }
            RowLayout {
                Layout.fillWidth: true
                KeyTextButton {
                    id: withoutPictures
                    objectName: "printWithoutPictures"
                    flat: true
                    text: "ไม่มีรูป (เร็ว)"
                    font: AppTokens.body
                    Material.foreground: AppTokens.ink
                    onClicked: { printChoice.answer = StockBalanceState.WithoutPictures; printChoice.close() }
                }
                Item { Layout.fillWidth: true }
                KeyButton {
                    objectName: "printWithPictures"
                    implicitHeight: 40
                    leftPadding: 16
                    rightPadding: 18
                    focusPolicy: Qt.TabFocus
                    ringRadius: 10
                    background: Rectangle { radius: 10; color: parent.down ? Qt.darker(AppTokens.ink, 1.3) : AppTokens.ink }
                    contentItem: Row {
                        spacing: 6
                        MaterialIcon { anchors.verticalCenter: parent.verticalCenter; name: "image"; size: 18; color: "white" }
                        AppText { anchors.verticalCenter: parent.verticalCenter; text: "มีรูป"; font: AppTokens.body; color: "white" }
                    }
                    onClicked: { printChoice.answer = StockBalanceState.WithPictures; printChoice.close() }
                }
            }
        }
    }

    // The count sheet's progress; only its own button, focused as it opens, or Escape cancels,
    // and neither closes it: the sheet's end does.
    PagePopup {
        id: progress
        objectName: "printProgressDialog"
        initialFocus: cancelButton
        anchors.centerIn: parent
        width: Math.min(360, page.width - 48)
        padding: 24
        closePolicy: Popup.NoAutoClose
        background: Rectangle { radius: AppTokens.borderRadius; color: "white" }
        contentItem: ColumnLayout {
            spacing: 16
            Keys.onEscapePressed: screenState.cancelPrint()
            RowLayout {
                spacing: 16
                BusyIndicator { implicitWidth: 32; implicitHeight: 32; running: progress.opened; Material.accent: AppTokens.ink }
                AppText {
                    objectName: "progressText"
                    Layout.fillWidth: true
                    text: screenState.progressText
                    font: AppTokens.body
                    color: AppTokens.ink
                    wrapMode: Text.Wrap
                }
            }
            KeyTextButton {
                id: cancelButton
                objectName: "cancelPrint"
                Layout.alignment: Qt.AlignRight
                flat: true
                text: "ยกเลิก"
                font: AppTokens.body
                Material.foreground: AppTokens.danger
                onClicked: screenState.cancelPrint()
            }
        }
    }

    Connections {
        target: screenState
        function onLocationChanged() {
            if (screenState.locationOpen) locationDialog.open()
            else locationDialog.close()
        }
        function onPrintChoiceChanged() {
            if (screenState.printChoiceOpen) printChoice.open()
            else printChoice.close()
        }
        function onProgressChanged() {
            if (screenState.progressOpen) progress.open()
            else progress.close()
        }
    }
}
