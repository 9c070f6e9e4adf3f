import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quelmar

// The frame of the cloud shell, laid out by the width it is given: a sidebar from 1024 on,
// a navigation rail from 600, below that a bottom bar whose overflow goes to a sheet. The
// body (the selected entry's page) fills what the navigation leaves and is never rebuilt
// when the layout changes. Every choice goes back through menuSelected and logoutRequested.
Item {
    id: scaffold
    objectName: "responsiveScaffold"

    // The entries in order: a model with the roles menuId, menuLabel and menuIcon.
    property var menus: null
    property string selectedId
    property string title
    property string companyName
    property string warehouseName
    property string userLine
    property string versionText
    property bool showAppBar: false
    default property alias body: bodyArea.data

    signal menuSelected(string id)
    signal logoutRequested()

    readonly property string screenType: ResponsiveHelper.of(width)
    readonly property bool desktop: screenType === "desktop"
    readonly property bool tablet: screenType === "tablet"
    readonly property bool mobile: screenType === "mobile"
    readonly property int selectedIndex: ScaffoldNavigation.selectedIndex(menus, selectedId)
    readonly property bool overflows: ScaffoldNavigation.overflows(menus)
    readonly property int barEntries: ScaffoldNavigation.barEntries(menus)
    readonly property int selectedBarItem: ScaffoldNavigation.selectedBarItem(menus, selectedId)

    Material.theme: Material.Light

    // One place of the narrow bottom bar.
    component BarButton: KeyButton {
        id: barItem
        property string iconName
        property string label
        property bool selected: false
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredWidth: 10
        contentItem: ColumnLayout {
            spacing: 4
            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: 56
                implicitHeight: 30
                radius: 15
                color: barItem.selected ? Qt.rgba(AppTokens.ink.r, AppTokens.ink.g, AppTokens.ink.b, 0.10) : "transparent"
                MaterialIcon {
                    anchors.centerIn: parent
                    name: barItem.iconName
                    color: barItem.selected ? AppTokens.ink : AppTokens.muted
                }
            }
            AppText {
                objectName: "barItemLabel"
                Layout.fillWidth: true
                Layout.leftMargin: 2
                Layout.rightMargin: 2
                horizontalAlignment: Text.AlignHCenter
                text: barItem.label
                font.family: AppTokens.fontFamily
                font.pixelSize: 11
                font.weight: barItem.selected ? Font.DemiBold : Font.Medium
                color: barItem.selected ? AppTokens.ink : AppTokens.muted
                elide: Text.ElideRight
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        color: AppTokens.page
    }

    // Wide: the sidebar.
    Rectangle {
        id: sidebar
        objectName: "sidebar"
        visible: scaffold.desktop
        width: 264
        height: parent.height
        color: "white"

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 16
            spacing: 12
            ScaffoldNavHeader {
                Layout.fillWidth: true
                Layout.topMargin: 8
                companyName: scaffold.companyName
                warehouseName: scaffold.warehouseName
                userLine: scaffold.userLine
            }
            Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: AppTokens.border }
            RowList {
                objectName: "sidebarMenu"
                Layout.fillWidth: true
                Layout.fillHeight: true
                spacing: 4
                model: scaffold.menus
                delegate: ScaffoldNavTile {
                    // The list is the Tab stop; its arrow keys move through the entries.
                    focusPolicy: Qt.ClickFocus
                    required property string menuId
                    required property string menuLabel
                    required property string menuIcon
                    objectName: "navTile_" + menuId
                    width: ListView.view.width
                    label: menuLabel
                    iconName: menuIcon
                    selected: menuId === scaffold.selectedId
                    onClicked: scaffold.menuSelected(menuId)
                }
            }
            Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: AppTokens.border }
            ScaffoldNavTile {
                objectName: "sidebarLogout"
                Layout.fillWidth: true
                label: "ออกจากระบบ"
                iconName: "logout"
                danger: true
                onClicked: scaffold.logoutRequested()
            }
            AppText {
                objectName: "sidebarVersion"
                Layout.fillWidth: true
                Layout.leftMargin: 14
                text: scaffold.versionText
                font: AppTokens.caption
                color: AppTokens.muted
            }
        }
    }

    // Medium: the rail and its divider.
    Rectangle {
        id: rail
        objectName: "navRail"
        visible: scaffold.tablet
        width: 96
        height: parent.height
        color: "white"

        // The entries scroll when the window is too low for them all; the logout stays below them.
        Flickable {
            id: railEntries
            objectName: "railEntries"
            anchors.top: parent.top
            anchors.bottom: railLogout.top
            anchors.bottomMargin: 8
            width: parent.width
            contentWidth: width
            contentHeight: railColumn.implicitHeight + 24
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: AppScrollBar { id: railBar }
            DesktopScroll { flickable: railEntries }
            Column {
                id: railColumn
                y: 16
                width: railEntries.width - railBar.room
                spacing: 8
                Repeater {
                    model: scaffold.menus
                    delegate: KeyButton {
                        id: destination
                        ringRadius: 16
                        required property string menuId
                        required property string menuLabel
                        required property string menuIcon
                        required property int index
                        readonly property bool selected: index === scaffold.selectedIndex
                        objectName: "railItem_" + menuId
                        width: railColumn.width
                        // The ring inside the rail's edges, which clip it.
                        leftInset: 6
                        rightInset: 6
                        implicitHeight: contentItem.implicitHeight + 8
                        contentItem: ColumnLayout {
                            spacing: 4
                            Rectangle {
                                Layout.alignment: Qt.AlignHCenter
                                implicitWidth: 56
                                implicitHeight: 32
                                radius: 16
                                color: destination.selected ? Qt.rgba(AppTokens.ink.r, AppTokens.ink.g, AppTokens.ink.b, 0.10)
                                                            : destination.hovered ? AppTokens.page : "transparent"
                                MaterialIcon {
                                    anchors.centerIn: parent
                                    name: destination.menuIcon
                                    color: destination.selected ? AppTokens.ink : AppTokens.muted
                                }
                            }
                            AppText {
                                Layout.fillWidth: true
                                Layout.leftMargin: 4
                                Layout.rightMargin: 4
                                horizontalAlignment: Text.AlignHCenter
                                text: destination.menuLabel
                                font.family: AppTokens.fontFamily
                                font.pixelSize: AppTokens.caption.pixelSize
                                font.weight: destination.selected ? Font.DemiBold : Font.Medium
                                color: destination.selected ? AppTokens.ink : AppTokens.muted
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                            }
                        }
                        hoverEnabled: true
                        onClicked: scaffold.menuSelected(destination.menuId)
                    }
                }
            }
        }
        KeyToolButton {
            id: railLogout
            objectName: "railLogout"
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 16
            anchors.horizontalCenter: parent.horizontalCenter
            contentItem: MaterialIcon { name: "logout"; color: AppTokens.danger }
            ToolTip.visible: hovered
            ToolTip.text: "ออกจากระบบ"
            onClicked: scaffold.logoutRequested()
        }
    }
    Rectangle {
        visible: scaffold.tablet
        x: rail.width
        width: 1
        height: parent.height
        color: AppTokens.border
    }

    // Narrow: the title bar (on request) and the bottom bar.
    Rectangle {
        id: appBar
        objectName: "appBar"
        visible: scaffold.mobile && scaffold.showAppBar
        width: parent.width
        height: 56
        color: "white"
        AppText {
            objectName: "appBarTitle"
            anchors.verticalCenter: parent.verticalCenter
            x: 16
            width: parent.width - 32
            text: scaffold.title
            font: AppTokens.titleMd
            color: AppTokens.ink
            elide: Text.ElideRight
        }
    }

    Rectangle {
        id: bottomBar
        objectName: "bottomBar"
        visible: scaffold.mobile
        anchors.bottom: parent.bottom
        width: parent.width
        height: 72
        color: "white"
        Rectangle { width: parent.width; height: 1; color: AppTokens.border }

        RowLayout {
            anchors.fill: parent
            anchors.topMargin: 1
            spacing: 0
            // The first entries, then "เพิ่มเติม" when the rest go to the sheet.
            Repeater {
                model: scaffold.menus
                delegate: BarButton {
                    required property string menuId
                    required property string menuLabel
                    required property string menuIcon
                    required property int index
                    visible: index < scaffold.barEntries
                    objectName: index < scaffold.barEntries ? "barItem_" + index : ""
                    iconName: menuIcon
                    label: menuLabel
                    selected: index === scaffold.selectedBarItem
                    onClicked: scaffold.menuSelected(menuId)
                }
            }
            BarButton {
                visible: scaffold.overflows
                objectName: "barItem_" + scaffold.barEntries
                iconName: "more_horiz"
                label: "เพิ่มเติม"
                selected: scaffold.barEntries === scaffold.selectedBarItem
                onClicked: moreSheet.open()
            }
        }
    }

    Item {
        id: bodyArea
        objectName: "scaffoldBody"
        x: scaffold.desktop ? sidebar.width : scaffold.tablet ? rail.width + 1 : 0
        y: appBar.visible ? appBar.height : 0
        width: parent.width - x
        height: parent.height - y - (scaffold.mobile ? bottomBar.height : 0)
        clip: true
    }

    // The overflow sheet of the narrow layout.
    PagePopup {
        id: moreSheet
        objectName: "moreSheet"
        x: 0
        y: (parent ? parent.height : scaffold.height) - height
        width: parent ? parent.width : scaffold.width
        // A window too low for the whole sheet scrolls it; its top stays clear of the window's.
        height: Math.min(sheetColumn.implicitHeight + topPadding + bottomPadding,
                         (parent ? parent.height : scaffold.height) - 24)
        padding: 0
        topPadding: 12
        bottomPadding: 16
        background: Rectangle {
            color: "white"
            radius: 20
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 20; color: "white" }
        }
        enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 120 } }

        contentItem: Flickable {
            id: sheetScroller
            objectName: "sheetScroller"
            contentWidth: width
            contentHeight: sheetColumn.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: AppScrollBar { id: sheetBar }
            DesktopScroll { flickable: sheetScroller }

        ColumnLayout {
            id: sheetColumn
            width: sheetScroller.width - sheetBar.room
            spacing: 4
            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                Layout.bottomMargin: 8
                implicitWidth: 36
                implicitHeight: 4
                radius: 2
                color: AppTokens.border
            }
            ScaffoldNavHeader {
                objectName: "sheetHeader"
                visible: scaffold.companyName !== "" || scaffold.warehouseName !== ""
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                Layout.bottomMargin: 8
                companyName: scaffold.companyName
                warehouseName: scaffold.warehouseName
                userLine: scaffold.userLine
            }
            Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: AppTokens.border }
            // The entries past the bar's.
            Repeater {
                model: scaffold.menus
                delegate: KeyButton {
                    id: sheetRow
                    ringRadius: 0
                    required property string menuId
                    required property string menuLabel
                    required property string menuIcon
                    required property int index
                    readonly property bool selected: menuId === scaffold.selectedId
                    // Only the entries past the bar's are in the sheet.
                    readonly property bool inSheet: scaffold.overflows && index >= scaffold.barEntries
                    objectName: inSheet ? "sheetItem_" + menuId : ""
                    visible: inSheet
                    Layout.fillWidth: true
                    implicitHeight: 52
                    leftPadding: 20
                    rightPadding: 20
                    background: Rectangle {
                        color: sheetRow.selected ? Qt.rgba(AppTokens.ink.r, AppTokens.ink.g, AppTokens.ink.b, 0.08)
                                                 : sheetRow.down ? AppTokens.page : "transparent"
                    }
                    contentItem: RowLayout {
                        spacing: 16
                        MaterialIcon { name: sheetRow.menuIcon; color: AppTokens.ink }
                        AppText {
                            Layout.fillWidth: true
                            text: sheetRow.menuLabel
                            font.family: AppTokens.fontFamily
                            font.pixelSize: 14
                            font.weight: Font.Medium
                            color: AppTokens.ink
                            elide: Text.ElideRight
                        }
                    }
                    onClicked: {
                        const id = sheetRow.menuId
                        moreSheet.close()
                        scaffold.menuSelected(id)
                    }
                }
            }
            Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: AppTokens.border }
            KeyButton {
                id: sheetLogout
                ringRadius: 0
                objectName: "sheetLogout"
                Layout.fillWidth: true
                implicitHeight: 52
                leftPadding: 20
                rightPadding: 20
                background: Rectangle { color: sheetLogout.down ? AppTokens.page : "transparent" }
                contentItem: RowLayout {
                    spacing: 16
                    MaterialIcon { name: "logout"; color: AppTokens.danger }
                    AppText {
                        Layout.fillWidth: true
                        text: "ออกจากระบบ"
                        font.family: AppTokens.fontFamily
                        font.pixelSize: 14
                        font.weight: Font.Medium
                        color: AppTokens.danger
                    }
                }
                onClicked: {
                    moreSheet.close()
                    scaffold.logoutRequested()
                }
            }
            AppText {
                objectName: "sheetVersion"
                visible: scaffold.versionText !== ""
                Layout.leftMargin: 20
                Layout.topMargin: 4
                text: scaffold.versionText
                font: AppTokens.caption
                color: AppTokens.muted
            }
        }
        }
    }
}
