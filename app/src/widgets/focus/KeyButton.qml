import QtQuick
import QtQuick.Controls
import Quelmar

// The base of the app's own buttons: Tab reaches it, the focus ring shows while the keyboard
// focus is on it, Space and Enter press it.
AbstractButton {
    id: button
    // The corner radius of the button's background, followed by the ring.
    property real ringRadius: 8
    // A control of the shared keyboard pieces (checked by the tests that walk the pages).
    readonly property bool takesKeys: true

    Keys.onReturnPressed: (event) => pressByKey(event)
    Keys.onEnterPressed: (event) => pressByKey(event)

    function pressByKey(event) {
        if (button.enabled && !event.isAutoRepeat)
            button.clicked()
        event.accepted = true
    }

    // Around the background, which insets may hold inside the button's edge.
    FocusRing {
        readonly property real outside: AppTokens.focusRingGap + AppTokens.focusRingWidth
        anchors.topMargin: button.topInset - outside
        anchors.bottomMargin: button.bottomInset - outside
        anchors.leftMargin: button.leftInset - outside
        anchors.rightMargin: button.rightInset - outside
        // Also as the current row of a focused RowList, unless the row holds the focus itself
        // (a click gives it no ring).
        shown: button.activeFocus ? button.focusReason !== Qt.MouseFocusReason
                                  : (button.ListView.view !== null && button.ListView.view.keyRows === true
                                     && button.ListView.isCurrentItem && button.ListView.view.activeFocus)
        targetRadius: button.ringRadius
    }
}
