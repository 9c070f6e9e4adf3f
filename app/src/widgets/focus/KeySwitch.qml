import QtQuick
import QtQuick.Controls
import Quelmar

// A switch of a settings row: Tab reaches it, the focus ring shows while the keyboard focus is
// on it, Space and Enter turn it over (and say so by `toggled`, as a tap does).
Switch {
    id: toggle
    // A control of the shared keyboard pieces (checked by the tests that walk the pages).
    readonly property bool takesKeys: true

    Keys.onReturnPressed: (event) => pressByKey(event)
    Keys.onEnterPressed: (event) => pressByKey(event)

    function pressByKey(event) {
        if (toggle.enabled && !event.isAutoRepeat) {
            toggle.toggle()
            toggle.toggled()
        }
        event.accepted = true
    }

    FocusRing {
        anchors.margins: 4 - AppTokens.focusRingWidth
        shown: toggle.activeFocus && toggle.focusReason !== Qt.MouseFocusReason
        targetRadius: (Math.min(toggle.width, toggle.height) - 8) / 2
    }
}
