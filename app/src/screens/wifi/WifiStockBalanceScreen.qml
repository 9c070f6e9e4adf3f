import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quelmar

// The stock list of every warehouse, filtered on the device; a tap shows an item's locations.
ScreenFrame {
    id: page
    objectName: "WifiStockBalanceScreen"
    heading: "สินค้าคงเหลือ"
    busy: screenState.busy
    firstField: searchField
    actions: KeyToolButton {
        objectName: "exportButton"
        focusPolicy: Qt.TabFocus
        ToolTip.text: "บันทึกเป็นไฟล์ CSV"
        ToolTip.visible: hovered
        // One file at a time: the button waits while the save dialog is open and the file is written.
        enabled: !screenState.exporting
        contentItem: MaterialIcon { name: "download"; color: screenState.exporting ? AppTokens.muted : AppTokens.ink }
        onClicked: screenState.exportCsv()
    }

    WifiStockBalanceScreenState {
        id: screenState
        // The field follows a search set from C++ too.
        onSearchTextChanged: if (searchField.text !== searchText) searchField.text = searchText
    }

    // A filter chip without a check mark.
    component FilterPill: Rectangle {
        id: pill
        property string label
        property bool selected: false
        signal toggled(bool on)
        implicitWidth: pillText.implicitWidth + 24
        implicitHeight: 32
        radius: 8
        color: selected ? AppTokens.lime : "white"
        border.width: 1
        border.color: selected ? AppTokens.lime : AppTokens.border
        AppText {
            id: pillText
            anchors.centerIn: parent
            text: pill.label
            font: AppTokens.caption
            color: pill.selected ? AppTokens.inkOnLime : AppTokens.muted
        }
        MouseArea {
            anchors.fill: parent
            onClicked: pill.toggled(!pill.selected)
        }
        FocusStop {
            radius: pill.radius
            onActivated: pill.toggled(!pill.selected)
        }
    }

    ColumnLayout {
        id: body
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, 720)
        height: parent.height
        spacing: 0

        AppTextField {
            id: searchField
            objectName: "searchField"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 16
            leftPadding: 44
            topPadding: 0
            bottomPadding: 0
            verticalAlignment: TextInput.AlignVCenter
            placeholderText: "ค้นหารหัส / ชื่อสินค้า / กลุ่มสินค้า"
            placeholderTextColor: AppTokens.muted
            font: AppTokens.body
            color: AppTokens.ink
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
            onTextChanged: screenState.searchText = text
        }

        // The pills and the count, wrapped, each line spread to both ends.
        Item {
            id: pillRow
            objectName: "pillRow"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 12
            implicitHeight: childrenRect.height
            readonly property int spacing: 12
            readonly property int runSpacing: 4

            function arrange() {
                const items = [allPill, zeroPill, outPill, lowPill, countText]
                let line = []
                let lineWidth = 0
                let y = 0
                const place = (row, top) => {
                    let used = 0
                    let tallest = 0
                    for (const it of row) { used += it.implicitWidth; tallest = Math.max(tallest, it.implicitHeight) }
                    const gap = row.length > 1 ? Math.max(spacing, (width - used) / (row.length - 1)) : 0
                    let x = 0
                    for (const it of row) {
                        it.x = x
                        it.y = top + (tallest - it.implicitHeight) / 2
                        x += it.implicitWidth + gap
                    }
                    return tallest
                }
                for (const it of items) {
                    const extra = line.length > 0 ? spacing : 0
                    if (line.length > 0 && lineWidth + extra + it.implicitWidth > width) {
                        y += place(line, y) + runSpacing
                        line = []
                        lineWidth = 0
                    }
                    lineWidth += (line.length > 0 ? spacing : 0) + it.implicitWidth
                    line.push(it)
                }
                if (line.length > 0)
                    place(line, y)
            }
            onWidthChanged: arrange()
            Component.onCompleted: arrange()

            FilterPill {
                id: allPill
                objectName: "pillAllWarehouses"
                label: "ทุกคลัง"
                selected: screenState.allWarehouses
                onToggled: (on) => screenState.allWarehouses = on
            }
            FilterPill {
                id: zeroPill
                objectName: "pillIncludeZero"
                label: "รวมยอด 0"
                selected: screenState.includeZero
                onToggled: (on) => screenState.includeZero = on
            }
            FilterPill {
                id: outPill
                objectName: "pillOutOfStock"
                label: "หมด"
                selected: screenState.outOfStock
                onToggled: (on) => screenState.outOfStock = on
            }
            FilterPill {
                id: lowPill
                objectName: "pillLow"
                label: "ใกล้หมด"
                selected: screenState.low
                onToggled: (on) => screenState.low = on
            }
            AppText {
                id: countText
                objectName: "shownCount"
                text: screenState.shownCount + " รายการ"
                font: AppTokens.caption
                color: AppTokens.muted
                onImplicitWidthChanged: pillRow.arrange()
            }
        }

        RefreshableList {
            id: stock
            Layout.fillWidth: true
            Layout.fillHeight: true
            maxWidth: 720
            model: screenState.rows
            loading: screenState.busy
            list.objectName: "stockList"
            emptyIcon: "inventory_2"
            emptyIconOutlined: true
            emptyText: "ไม่พบรายการ"
            onRefresh: screenState.load()
            delegate: WifiStockItemCard {
                required property int index
                width: stock.listWidth - 32
                x: 16
                onTapped: screenState.showLocations(index)
            }
        }
    }

    WifiStockLocationDialog {
        objectName: "locationDialog"
        detail: screenState.locationDetail
        lines: screenState.locationLines
        shown: screenState.locationsOpen
        onDismissed: screenState.closeLocations()
    }
}
