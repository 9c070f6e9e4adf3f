import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quelmar

// An item's balances per storage location with its minimum and maximum; a tap outside closes it.
Dialog {
    id: dialog
    PopupGuard { popup: dialog }

    property stockLocationDetail detail
    // The item's locations: roles "location", "qty" and "qtyColor".
    property var lines: null
    property bool shown: false
    signal dismissed()

    readonly property int lineCount: locationRows.count

    parent: Overlay.overlay
    anchors.centerIn: parent
    // 420 of content where the window has room, else the window less a margin.
    width: parent ? Math.min(implicitWidth, parent.width - 32) : implicitWidth
    modal: true
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    onShownChanged: shown ? open() : close()
    onClosed: dismissed()
    padding: 24
    topPadding: 8

    background: Rectangle { radius: 28; color: "white" }

    header: RowLayout {
        spacing: 12
        ItemThumbnail {
            Layout.leftMargin: 24
            Layout.topMargin: 24
            size: 48
            address: dialog.detail.imageUrl
        }
        ColumnLayout {
            Layout.topMargin: 24
            Layout.rightMargin: 24
            Layout.fillWidth: true
            Layout.preferredWidth: 100
            spacing: 2
            AppText {
                objectName: "locationTitle"
                Layout.fillWidth: true
                text: dialog.detail.title
                font: AppTokens.titleMd
                color: AppTokens.ink
                wrapMode: Text.Wrap
            }
            AppText {
                objectName: "locationSubtitle"
                Layout.fillWidth: true
                visible: text !== ""
                text: dialog.detail.subtitle
                font: AppTokens.caption
                color: AppTokens.muted
                wrapMode: Text.Wrap
            }
        }
    }

    // The minimum and maximum, or a line saying none is set.
    component MinMaxRow: Item {
        implicitHeight: (dialog.detail.hasMinMax ? columns.implicitHeight : noneText.implicitHeight) + 24
        AppText {
            id: noneText
            objectName: "noMinMax"
            anchors.centerIn: parent
            visible: !dialog.detail.hasMinMax
            text: "ยังไม่กำหนดจุดสั่งซื้อ (Min/Max)"
            font: AppTokens.caption
            color: AppTokens.muted
        }
        RowLayout {
            id: columns
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            visible: dialog.detail.hasMinMax
            spacing: 0
            ColumnLayout {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                spacing: 2
                AppText { text: "ต่ำสุด (Min)"; font: AppTokens.caption; color: AppTokens.muted }
                AppText { objectName: "minValue"; text: dialog.detail.minText; font: AppTokens.titleMd; color: AppTokens.warning }
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                spacing: 2
                AppText { text: "สูงสุด (Max)"; font: AppTokens.caption; color: AppTokens.muted }
                AppText { objectName: "maxValue"; text: dialog.detail.maxText; font: AppTokens.titleMd; color: AppTokens.success }
            }
        }
    }

    // One location and its balance, with 6 above and below. Placed by anchors at whole pixels, as
    // a row layout would place them, so a lazily made line looks as one of a column did.
    component LocationLine: Item {
        id: line
        required property string location
        required property string qty
        required property color qtyColor
        implicitHeight: Math.max(nameText.implicitHeight, qtyText.implicitHeight) + 12
        AppText {
            id: qtyText
            objectName: "locationQty"
            anchors.right: parent.right
            y: Math.round((parent.height - height) / 2)
            width: Math.ceil(implicitWidth)
            text: line.qty
            font.family: "Prompt"
            font.pixelSize: 14
            font.weight: Font.DemiBold
            color: line.qtyColor
        }
        AppText {
            id: nameText
            objectName: "locationName"
            anchors.left: parent.left
            anchors.right: qtyText.left
            anchors.rightMargin: 12
            y: Math.round((parent.height - height) / 2)
            text: line.location
            font.family: "Prompt"
            font.pixelSize: 14
            font.weight: Font.Medium
            color: AppTokens.ink
            elide: Text.ElideRight
        }
    }

    contentItem: Item {
        implicitWidth: 420
        implicitHeight: dialog.lineCount === 0 ? emptyColumn.implicitHeight
                                                      : Math.min(locationColumn.implicitHeight, 360)

        ColumnLayout {
            id: emptyColumn
            width: parent.width
            visible: dialog.lineCount === 0
            spacing: 0
            MinMaxRow { Layout.fillWidth: true }
            AppText {
                objectName: "noLocations"
                Layout.topMargin: 12
                text: "ไม่มีข้อมูลที่จัดเก็บ"
                font: AppTokens.caption
                color: AppTokens.muted
            }
        }

        Flickable {
            id: locationScroller
            objectName: "locationScroller"
            anchors.fill: parent
            visible: dialog.lineCount > 0
            contentHeight: locationColumn.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: AppScrollBar { id: lineBar }
            DesktopScroll { flickable: locationScroller }
            ColumnLayout {
                id: locationColumn
                // A long list leaves the bar its own room: its handle would lie over the figures.
                width: parent.width - (lineBar.size < 1 ? lineBar.width : 0)
                spacing: 0
                MinMaxRow { Layout.fillWidth: true }
                Item {
                    Layout.fillWidth: true
                    implicitHeight: 20
                    Rectangle { anchors.verticalCenter: parent.verticalCenter; width: parent.width; height: 1; color: AppTokens.border }
                }
                InPageList {
                    id: locationRows
                    objectName: "locationRows"
                    Layout.fillWidth: true
                    flickable: locationScroller
                    model: dialog.lines
                    rowImplicitHeight: lineProbe.implicitHeight
                    delegate: LocationLine {
                        objectName: "locationLine"
                        width: ListView.view ? ListView.view.width : 0
                        height: locationRows.rowHeight
                    }
                    // Measures a line; never shown.
                    LocationLine {
                        id: lineProbe
                        visible: false
                        width: locationRows.width
                        location: "-"; qty: "0"; qtyColor: AppTokens.ink
                    }
                }
            }
        }
    }

    footer: Item {
        implicitHeight: closeButton.implicitHeight + 16
        DialogTextButton {
            id: closeButton
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.top: parent.top
            objectName: "closeLocations"
            text: "ปิด"
            onClicked: dialog.close()
        }
    }
}
