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
    // Empty cells fill a short last row.
    Repeater {
        model: cardRepeater.count % grid.columnCount === 0 ? 0 : grid.columnCount - cardRepeater.count % grid.columnCount
        delegate: Item {
            Layout.fillWidth: true
            Layout.preferredWidth: 10
            Layout.minimumWidth: 0
        }
    }
}
