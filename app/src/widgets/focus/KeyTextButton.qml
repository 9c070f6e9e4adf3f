import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quelmar

// A text button of the theme (flat or raised): Tab reaches it, the focus ring shows while the
// keyboard focus is on it, Space and Enter press it.
Button {
    id: button
    // The corner radius of the button's background, followed by the ring.
    property real ringRadius: 4
    // A control of the shared keyboard pieces (checked by the tests that walk the pages).
    readonly property bool takesKeys: true

    Keys.onReturnPressed: (event) => pressByKey(event)
    Keys.onEnterPressed: (event) => pressByKey(event)

    function pressByKey(event) {
        if (button.enabled && !event.isAutoRepeat)
            button.clicked()
        event.accepted = true
    }

    // The label as plain text (the style's own label would read "<b>" as markup).
    contentItem: AppText {
        text: button.text
        font: button.font
        color: !button.enabled ? button.Material.hintTextColor
             : button.flat && button.highlighted ? button.Material.accentColor
             : button.highlighted ? button.Material.primaryHighlightedTextColor : button.Material.foreground
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    // Around the background, inside the button's insets.
    FocusRing {
        readonly property real outside: AppTokens.focusRingGap + AppTokens.focusRingWidth
        anchors.topMargin: button.topInset - outside
        anchors.bottomMargin: button.bottomInset - outside
        anchors.leftMargin: button.leftInset - outside
        anchors.rightMargin: button.rightInset - outside
        shown: button.activeFocus && button.focusReason !== Qt.MouseFocusReason
        targetRadius: button.ringRadius
    }
}
