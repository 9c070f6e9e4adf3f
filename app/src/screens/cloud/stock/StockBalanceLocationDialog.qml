import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quelmar

// An item's balance at each storage location of its warehouse, with its minimum and maximum.
// A tap outside or the close button closes it; it shows what it was given when it opened.
PagePopup {
    id: dialog
    objectName: "stockBalanceLocationDialog"

    property var detail: ({})
    readonly property var locations: detail.locations || []
    readonly property string subtitle: {
        const name = (detail.name || "").trim()
        return (detail.code || "-") + (name !== "" ? "  •  " + name : "")
    }

    anchors.centerIn: parent
    width: Math.min(480, (parent ? parent.width : 480) - 48)
    height: Math.min(560, (parent ? parent.height : 560) - 48, implicitHeight)
    padding: 0
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    background: Rectangle { radius: AppTokens.borderRadius; color: "white" }

    // A figure longer than its half of the strip is cut with an ellipsis.
    component MiniStat: RowLayout {
        id: stat
        property color tone
        property string icon
        property string caption
        property string value
        property real room: 200
        spacing: 8
        MaterialIcon { name: stat.icon; size: 18; color: stat.tone }
        ColumnLayout {
            spacing: 0
            AppText { text: stat.caption; font: AppTokens.caption; color: AppTokens.muted }
            AppText {
                objectName: "miniStatValue"
                Layout.maximumWidth: Math.max(40, stat.room - 26)
                elide: Text.ElideRight
                text: stat.value
                font: AppTokens.titleMd
                color: stat.tone
            }
        }
    }

    contentItem: ColumnLayout {
        spacing: 0

        // The header, tinted, with rounded top corners.
        Item {
            Layout.fillWidth: true
            implicitHeight: headRow.implicitHeight + 32
            Rectangle {
                anchors.fill: parent
                radius: AppTokens.borderRadius
                // Opaque, so the square foot below does not tint twice where it overlaps.
                color: Qt.tint("white", Qt.rgba(AppTokens.ink.r, AppTokens.ink.g, AppTokens.ink.b, 0.06))
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: AppTokens.borderRadius
                    color: parent.color
                }
            }
            RowLayout {
                id: headRow
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 12
                Item {
                    implicitWidth: 56
                    implicitHeight: 56
                    MaterialIcon {
                        objectName: "headerWarehouseIcon"
                        anchors.centerIn: parent
                        visible: !dialog.detail.imageUrl
                        name: "warehouse"
                        size: 28
                        color: AppTokens.ink
                    }
                    ItemThumbnail {
                        objectName: "headerThumbnail"
                        visible: !!dialog.detail.imageUrl
                        size: 56
                        tappable: true
                        fallbackWhileLoading: false
                        address: dialog.detail.imageUrl || ""
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 100
                    spacing: 2
                    AppText { text: "ที่จัดเก็บสินค้า"; font: AppTokens.titleMd; color: AppTokens.ink }
                    AppText {
                        objectName: "locationSubtitle"
                        Layout.fillWidth: true
                        text: dialog.subtitle
                        font: AppTokens.caption
                        color: AppTokens.muted
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }
                }
                KeyToolButton {
                    objectName: "closeLocations"
                    Layout.alignment: Qt.AlignTop
                    focusPolicy: Qt.TabFocus
                    contentItem: MaterialIcon { name: "close"; color: AppTokens.muted }
                    onClicked: dialog.close()
                }
            }
        }

        // Minimum and maximum, or a line saying none is set.
        Item {
            Layout.fillWidth: true
            implicitHeight: Math.max(noMinMax.implicitHeight, stats.implicitHeight) + 24
            RowLayout {
                id: noMinMax
                objectName: "noMinMax"
                anchors.centerIn: parent
                visible: !dialog.detail.hasMinMax
                spacing: 8
                MaterialIcon { name: "info"; size: 18; color: AppTokens.muted }
                AppText { text: "ยังไม่กำหนดจุดสั่งซื้อ (Min/Max)"; font: AppTokens.caption; color: AppTokens.muted }
            }
            RowLayout {
                id: stats
                objectName: "minMaxStrip"
                visible: dialog.detail.hasMinMax === true
                anchors.verticalCenter: parent.verticalCenter
                x: 16
                width: parent.width - 32
                spacing: 0
                Item {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    implicitHeight: minStat.implicitHeight
                    MiniStat {
                        id: minStat
                        anchors.centerIn: parent
                        room: parent.width - 16
                        tone: AppTokens.warning
                        icon: "arrow_downward"
                        caption: "ต่ำสุด (Min)"
                        value: dialog.detail.minText || ""
                    }
                }
                Rectangle { implicitWidth: 1; implicitHeight: 32; color: AppTokens.border }
                Item {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    implicitHeight: maxStat.implicitHeight
                    MiniStat {
                        id: maxStat
                        anchors.centerIn: parent
                        room: parent.width - 16
                        tone: AppTokens.ink
                        icon: "arrow_upward"
                        caption: "สูงสุด (Max)"
                        value: dialog.detail.maxText || ""
                    }
                }
            }
        }

        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: AppTokens.border }

        AppText {
            objectName: "noLocations"
            Layout.fillWidth: true
            Layout.margins: 24
            visible: dialog.locations.length === 0
            horizontalAlignment: Text.AlignHCenter
            text: "ไม่พบที่จัดเก็บสินค้า"
            font: AppTokens.body
            color: AppTokens.muted
        }

        ListView {
            id: list
            objectName: "locationList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: contentHeight
            visible: dialog.locations.length > 0
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: AppScrollBar {}
            DesktopScroll { flickable: list }
            model: dialog.locations
            delegate: Item {
                id: tile
                required property var modelData
                required property int index
                objectName: "locationTile"
                width: list.width
                implicitHeight: tileRow.implicitHeight + 24
                RowLayout {
                    id: tileRow
                    x: 16
                    width: parent.width - 32
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 12
                    ColumnLayout {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 100
                        spacing: 2
                        AppText { objectName: "locationWarehouse"; Layout.fillWidth: true; text: tile.modelData.warehouse; font: AppTokens.body; color: AppTokens.ink; elide: Text.ElideRight }
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 4
                            MaterialIcon { name: "place"; size: 14; color: AppTokens.muted }
                            AppText { objectName: "locationName"; Layout.fillWidth: true; text: tile.modelData.location; font: AppTokens.caption; color: AppTokens.muted; elide: Text.ElideRight; maximumLineCount: 1 }
                        }
                    }
                    ColumnLayout {
                        Layout.maximumWidth: tileRow.width * 0.45
                        spacing: 0
                        AppText {
                            objectName: "locationQty"
                            Layout.alignment: Qt.AlignRight
                            Layout.maximumWidth: tileRow.width * 0.45
                            elide: Text.ElideRight
                            text: tile.modelData.qty
                            font: AppTokens.titleMd
                            color: tile.modelData.qtyColor
                        }
                        AppText {
                            Layout.alignment: Qt.AlignRight
                            Layout.maximumWidth: tileRow.width * 0.45
                            elide: Text.ElideRight
                            visible: text !== ""
                            text: tile.modelData.unit
                            font: AppTokens.caption
                            color: AppTokens.muted
                        }
                    }
                }
                Rectangle {
                    visible: tile.index < dialog.locations.length - 1
                    anchors.bottom: parent.bottom
                    x: 16
                    width: parent.width - 32
                    height: 1
                    color: AppTokens.border
                }
            }
        }
    }
}
