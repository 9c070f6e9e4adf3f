import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quelmar

// A row of a choice list or dialog: Tab or the list's arrow keys reach it, the focus ring shows
// while the keyboard focus is on it, Space and Enter take it.
ItemDelegate {
    id: row
    // A control of the shared keyboard pieces (checked by the tests that walk the pages).
    readonly property bool takesKeys: true

    Keys.onReturnPressed: (event) => pressByKey(event)
    Keys.onEnterPressed: (event) => pressByKey(event)

    function pressByKey(event) {
        if (row.enabled && !event.isAutoRepeat)
            row.clicked()
        event.accepted = true
    }

    // The label as plain text (the style's own label would read "<b>" as markup).
    contentItem: AppText {
        text: row.text
        font: row.font
        color: row.enabled ? row.Material.foreground : row.Material.hintTextColor
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    FocusRing {
        // Inside the row: rows lie edge to edge.
        anchors.margins: 0
        shown: row.activeFocus && row.focusReason !== Qt.MouseFocusReason
    }
}
