import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quelmar

// The frame of every page: the title bar with back, the page body, and the busy overlay over
// both (while busy the back button is covered too). The title bar's arrow and the desktop ways
// back (BackKeys: Escape, Alt+Left, the mouse's back button) all go through goBack(): a page
// that must ask before leaving sets interceptBack and answers backRequested itself.
Page {
    id: frame

    property string heading
    property string subheading
    property bool busy: false
    // Said under the busy spinner when the wait is more than the call itself.
    property string busyNote: ""
    // The label of a button under it while the worker may stop the wait ("" for none).
    property string busyStopText: ""
    property bool showBack: true
    property bool showTitleBar: true
    property bool interceptBack: false
    // A form page opens with this field focused, so typing right away lands in it.
    property Item firstField: null
    property alias titleBar: bar
    // Icon buttons at the right of the title bar.
    property alias actions: bar.trailing
    signal backRequested()
    signal busyStopRequested()

    background: Rectangle { color: AppTokens.page }

    function goBack() {
        if (busy)
            return
        if (interceptBack)
            backRequested()
        else
            AppContext.navigator.pop()
    }

    property bool _firstFieldFocused: false
    // Once, when the page first shows: as the stack's active page, or loaded inside another page.
    function focusFirstField() {
        if (_firstFieldFocused || !firstField)
            return
        _firstFieldFocused = true
        firstField.forceActiveFocus()
    }
    StackView.onActivated: focusFirstField()

    header: TitleBar {
        id: bar
        visible: frame.showTitleBar
        heading: frame.heading
        subheading: frame.subheading
        showBack: frame.showBack
        onBack: frame.goBack()
    }

    BackKeys {
        parent: frame
        anchors.fill: parent
        active: frame.showBack && frame.StackView.status === StackView.Active
        onBack: frame.goBack()
    }

    BusyOverlay {
        parent: frame
        z: 1000
        busy: frame.busy
        note: frame.busyNote
        stopText: frame.busyStopText
        onStopRequested: frame.busyStopRequested()
    }
}
