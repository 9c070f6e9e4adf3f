import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quelmar

// The warehouse dashboard: the header, then the key figures, the sales chart and the
// minimum/maximum tables, each loaded and refreshed on its own. The page always scrolls;
// pulling it down reloads the sections that have loaded. The wheel, Home, End, Page Up and
// Page Down scroll it as every page does.
FocusScope {
    id: widget
    objectName: "dashboardWidget"

    readonly property var dashboard: AppContext.state.dashboard
    readonly property bool mobileWindow: ResponsiveHelper.isMobile(Window.width)
    readonly property bool desktopWindow: ResponsiveHelper.isDesktop(Window.width)

    DashboardWidgetState { id: screenState }

    Rectangle {
        anchors.fill: parent
        color: AppTokens.page
    }

    Flickable {
        id: scroller
        objectName: "dashboardScroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height + 1, column.implicitHeight + 48)
        boundsBehavior: Flickable.DragOverBounds
        clip: true
        focus: true

        TapHandler {
            // Only takes the focus, so the page keys stay the page's when the pointer leaves.
            readonly property string keyboardWay: "Tab"
            onTapped: scroller.forceActiveFocus(Qt.MouseFocusReason)
        }

        ScrollBar.vertical: AppScrollBar {
            objectName: "dashboardScrollBar"
        }
        DesktopScroll { flickable: scroller }

        ColumnLayout {
            id: column
            readonly property real side: widget.mobileWindow ? 16 : 24
            width: Math.min(1440, scroller.width - 2 * side)
            x: (scroller.width - width) / 2
            y: 24
            spacing: 24

            DashboardHeader {
                Layout.fillWidth: true
                title: screenState.title
                dateText: screenState.dateText
                onRefresh: screenState.reloadLoaded()
            }

            // Key figures.
            ColumnLayout {
                objectName: "summarySection"
                Layout.fillWidth: true
                spacing: 12
                DashboardRefreshRow {
                    objectName: "summaryRefresh"
                    visible: screenState.summaryLoaded
                    Layout.fillWidth: true
                    title: "ภาพรวมสต๊อก"
                    loading: screenState.loadingSummary
                    onRefresh: screenState.loadSummary()
                }
                KpiGrid {
                    visible: screenState.summaryLoaded
                    Layout.fillWidth: true
                    cards: screenState.summaryCards
                }
                DashboardLoadCard {
                    objectName: "summaryLoadCard"
                    visible: !screenState.summaryLoaded
                    Layout.fillWidth: true
                    icon: "inventory_2"
                    title: "ภาพรวมสต๊อก"
                    subtitle: "จำนวนสินค้า · ต้นทุน · มูลค่า · เบิก/ขายวันนี้"
                    loading: screenState.loadingSummary
                    onLoad: screenState.loadSummary()
                }
            }

            // Sales.
            ColumnLayout {
                objectName: "chartSection"
                Layout.fillWidth: true
                spacing: 12
                DashboardRefreshRow {
                    objectName: "chartRefresh"
                    visible: screenState.chartLoaded
                    Layout.fillWidth: true
                    loading: screenState.loadingChart
                    onRefresh: screenState.loadChart()
                }
                StockChart {
                    visible: screenState.chartLoaded
                    Layout.fillWidth: true
                    months: widget.dashboard.monthlySales
                    admin: screenState.isAdmin
                }
                DashboardLoadCard {
                    objectName: "chartLoadCard"
                    visible: !screenState.chartLoaded
                    Layout.fillWidth: true
                    icon: "show_chart"
                    title: "กราฟยอดขาย"
                    subtitle: "สรุปยอดขายย้อนหลัง"
                    loading: screenState.loadingChart
                    onLoad: screenState.loadChart()
                }
            }

            // Minimum and maximum.
            ColumnLayout {
                id: minMaxSection
                objectName: "minMaxSection"
                Layout.fillWidth: true
                spacing: 12
                DashboardRefreshRow {
                    objectName: "minMaxRefresh"
                    visible: screenState.minMaxLoaded
                    Layout.fillWidth: true
                    loading: screenState.loadingMinMax
                    onRefresh: screenState.loadMinMax()
                }
                GridLayout {
                    id: tables
                    visible: screenState.minMaxLoaded
                    Layout.fillWidth: true
                    columns: widget.desktopWindow ? 2 : 1
                    columnSpacing: 20
                    rowSpacing: 20
                    StockTable {
                        objectName: "minTable"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 10
                        Layout.minimumWidth: 0
                        Layout.alignment: Qt.AlignTop
                        title: "สินค้าใกล้หมด (MIN)"
                        items: screenState.minItems
                        count: screenState.minCount
                        loading: screenState.loadingMinMax
                        flickable: scroller
                    }
                    StockTable {
                        objectName: "maxTable"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 10
                        Layout.minimumWidth: 0
                        Layout.alignment: Qt.AlignTop
                        title: "สินค้าเกิน (MAX)"
                        items: screenState.maxItems
                        count: screenState.maxCount
                        loading: screenState.loadingMinMax
                        flickable: scroller
                    }
                }
                DashboardLoadCard {
                    objectName: "minMaxLoadCard"
                    visible: !screenState.minMaxLoaded
                    Layout.fillWidth: true
                    icon: "swap_vert"
                    title: "สินค้าใกล้หมด / เกิน (MIN/MAX)"
                    subtitle: "รายการต่ำกว่า Min และเกิน Max"
                    loading: screenState.loadingMinMax
                    onLoad: screenState.loadMinMax()
                }
            }
        }
    }

    PullToRefresh {
        flickable: scroller
        loading: screenState.reloading
        onRefresh: screenState.reloadLoaded()
    }
}
