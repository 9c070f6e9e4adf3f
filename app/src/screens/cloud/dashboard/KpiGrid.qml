import QtQuick
import QtQuick.Layouts
import Quelmar

// The key-figure cards by the width it is given: one column under 600, two under 1024,
// four from there; a short last row keeps the widths above, and a row takes its tallest card.
GridLayout {
    id: grid
    objectName: "kpiGrid"
    // A model with the roles title, icon, iconOutlined and value.
    property var cards: null
    readonly property int columnCount: width < 600 ? 1 : width < 1024 ? 2 : 4

    columns: columnCount
    columnSpacing: 16
    rowSpacing: 16

    Repeater {
        id: cardRepeater
        model: grid.cards
        delegate: KpiCard {
            required property int index
            objectName: "kpiCard" + index
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: 10
            Layout.minimumWidth: 0
        }
    }
    // Empty cells fill a short last row. Their number follows the width the layout gives the
    // grid, so they are made once and shown as needed: items made or deleted while the layout
    // arranges them would leave it reading a deleted one.
    readonly property int fillerCount: cardRepeater.count % columnCount === 0 ? 0 : columnCount - cardRepeater.count % columnCount
    Repeater {
        model: 3
        delegate: Item {
            required property int index
            visible: index < grid.fillerCount
            Layout.fillWidth: true
            Layout.preferredWidth: 10
            Layout.minimumWidth: 0
        }
    }
}
