import QtQuick
import QtQuick.Controls
import Quelmar

// The desktop ways back of a page: Escape, Alt+Left, the Back key and the mouse's back button.
// Live only while `active` (the page is the active page of the stack and has a way back) and
// no dialog, sheet or popup lies over the page: the keys are then the popup's. Fill the page with it.
Item {
    id: keys

    property bool active: false
    signal back()

    readonly property bool _live: active && AppContext.navigator !== null
                                  && AppContext.navigator.openOverlays === 0

    Shortcut {
        sequences: ["Esc", "Alt+Left", "Back"]
        enabled: keys._live
        onActivated: keys.back()
    }

    TapHandler {
        readonly property string keyboardWay: "Escape, Alt+Left"
        acceptedButtons: Qt.BackButton
        enabled: keys._live
        onTapped: keys.back()
    }
}
