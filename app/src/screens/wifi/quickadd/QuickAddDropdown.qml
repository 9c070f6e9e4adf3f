import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quelmar

// A labelled dropdown of the quick-add form: entries with the roles "value" and "text".
ColumnLayout {
    id: dropRoot
    property string label
    property var entries: []
    property string chosen
    readonly property string shownText: combo.displayText
    signal picked(string value)
    spacing: 4
    AppText {
        text: dropRoot.label
        font: AppTokens.caption
        color: AppTokens.captionColor
    }
    ComboBox {
        id: combo
        objectName: "combo"
        Layout.fillWidth: true
        implicitHeight: 48
        topInset: 0
        bottomInset: 0
        model: dropRoot.entries
        // An open list covers the page: a scan meanwhile starts nothing.
        PopupGuard { popup: combo.popup }
        textRole: "text"
        valueRole: "value"
        // Re-read when the entries change as well as when the choice does.
        currentIndex: { void count; return indexOfValue(dropRoot.chosen) }
        font: AppTokens.body
        background: Rectangle {
            radius: 12
            color: AppTokens.page
            border.width: 1
            border.color: combo.activeFocus ? AppTokens.ink : AppTokens.border
        }
        contentItem: AppText {
            leftPadding: 12
            rightPadding: combo.indicator ? combo.indicator.width : 0
            text: combo.displayText
            font: AppTokens.body
            color: AppTokens.bodyColor
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
        // The entries are the PC program's names: each drawn as plain text.
        delegate: MenuItem {
            width: ListView.view.width
            highlighted: combo.highlightedIndex === index
            hoverEnabled: combo.hoverEnabled
            contentItem: AppText {
                text: Array.isArray(combo.model) ? modelData[combo.textRole] : model[combo.textRole]
                font: combo.font
                color: combo.currentIndex === index ? combo.Material.accent : combo.Material.foreground
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
            }
        }
        onActivated: (index) => dropRoot.picked(valueAt(index))
    }
}
