import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quelmar

// Items at a stock limit against their minimum or maximum: a table from a content width of 600
// on, a list of small cards below that. The page scrolls the table as a whole; the rows are an
// InPageList, so a list of any length costs what three screenfuls do.
ShadowedCard {
    id: table
    property string title
    // A model with the roles of a stock limit line.
    property var items: null
    // How many items the list holds (its rows may still be on their way).
    property int count: 0
    // The list is being read again: the rows shown stay until a readable answer replaces them,
    // and an empty list says it is loading rather than that it has no items.
    property bool loading: false
    // The page's scrolling view that holds the table.
    property Flickable flickable
    readonly property real contentWidth: width - 40
    readonly property bool wide: contentWidth >= 600
    // Every row of a layout has the same height, so the list's length is known without its rows.
    readonly property alias rowHeight: body.rowHeight
    readonly property real rowSpacing: wide ? 0 : 10
    readonly property int rowCount: body.count

    implicitHeight: column.implicitHeight + 40
    // The page's one colour behind it: a table as long as its list gets an opaque shadow.
    backdrop: AppTokens.page

    // Measure a row of each layout; never shown.
    StockTableRow {
        id: tableRowProbe
        visible: false
        width: table.contentWidth
        code: "-"; tableName: "-"; group: ""; quantityText: "0"; statusColor: AppTokens.success
        severity: 0; barColor: AppTokens.warning; deltaText: "-"; thresholdText: "-"
    }
    StockItemCard {
        id: cardProbe
        visible: false
        width: table.contentWidth
        code: "-"; cardName: "-"; quantityText: "0"; statusColor: AppTokens.success; statusWord: "-"
        severity: 0; barColor: AppTokens.warning; deltaText: "-"; thresholdText: "-"
    }

    ColumnLayout {
        id: column
        x: 20
        y: 20
        width: table.contentWidth
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            AppText {
                Layout.fillWidth: true
                Layout.preferredWidth: 10
                text: table.title
                font: AppTokens.titleMd
                color: AppTokens.ink
                elide: Text.ElideRight
            }
            BusyIndicator {
                objectName: "tableLoading"
                visible: table.loading
                running: table.loading
                implicitWidth: 16
                implicitHeight: 16
                Material.accent: AppTokens.muted
            }
            AppText {
                objectName: "itemCount"
                text: table.count + " รายการ"
                font: AppTokens.caption
                color: AppTokens.muted
            }
        }

        AppText {
            objectName: "emptyText"
            visible: table.count === 0
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 12
            Layout.bottomMargin: 12
            text: table.loading ? "กำลังโหลด..." : "ไม่มีรายการ"
            font: AppTokens.caption
            color: AppTokens.muted
        }

        ColumnLayout {
            id: listBlock
            visible: table.count > 0
            Layout.fillWidth: true
            spacing: 0
            // The table layout's header.
            Row {
                objectName: "tableLayout"
                visible: table.wide
                Layout.fillWidth: true
                Layout.leftMargin: 8
                Layout.rightMargin: 8
                Layout.bottomMargin: 8
                readonly property real unit: (table.contentWidth - 16) / 13
                AppText { width: parent.unit * 5; text: "สินค้า"; font: AppTokens.caption; color: AppTokens.muted }
                AppText { width: parent.unit * 3; text: "กลุ่ม"; font: AppTokens.caption; color: AppTokens.muted }
                AppText { width: parent.unit * 2; horizontalAlignment: Text.AlignRight; text: "คงเหลือ"; font: AppTokens.caption; color: AppTokens.muted }
                AppText { width: parent.unit * 3; horizontalAlignment: Text.AlignRight; text: "สถานะ"; font: AppTokens.caption; color: AppTokens.muted }
            }
            Rectangle { visible: table.wide; Layout.fillWidth: true; implicitHeight: 1; color: AppTokens.border }

            // Room for every row; the list inside covers only the part of it on screen.
            InPageList {
                id: body
                objectName: table.wide ? "tableBody" : "cardLayout"
                Layout.fillWidth: true
                flickable: table.flickable
                rowImplicitHeight: table.wide ? tableRowProbe.implicitHeight : cardProbe.implicitHeight
                spacing: table.rowSpacing
                model: table.items
                delegate: table.wide ? tableRow : itemCard
            }
        }
    }

    Component {
        id: tableRow
        StockTableRow {
            objectName: "tableRow"
            width: ListView.view ? ListView.view.width : 0
            height: table.rowHeight
        }
    }
    Component {
        id: itemCard
        StockItemCard {
            objectName: "itemCard"
            width: ListView.view ? ListView.view.width : 0
            height: table.rowHeight
        }
    }
}
