import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quelmar

// An icon button of a title bar or a field: Tab reaches it, the focus ring shows while the
// keyboard focus is on it, Space and Enter press it.
ToolButton {
    id: button
    // AppTokens.focusRingOnDark for a button on a dark ground.
    property color ringColor: AppTokens.focusRing
    // A control of the shared keyboard pieces (checked by the tests that walk the pages).
    readonly property bool takesKeys: true

    Keys.onReturnPressed: (event) => pressByKey(event)
    Keys.onEnterPressed: (event) => pressByKey(event)

    function pressByKey(event) {
        if (button.enabled && !event.isAutoRepeat)
            button.clicked()
        event.accepted = true
    }

    // A label (most give an icon instead) as plain text, and the window's one tooltip too.
    contentItem: AppText {
        text: button.text
        font: button.font
        color: !button.enabled ? button.Material.hintTextColor
             : button.checked || button.highlighted ? button.Material.accent : button.Material.foreground
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    Component.onCompleted: {
        const tip = ToolTip.toolTip.contentItem
        if (tip && tip.textFormat !== undefined)
            tip.textFormat = Text.PlainText
    }

    FocusRing {
        anchors.margins: 4 - AppTokens.focusRingWidth
        shown: button.activeFocus && button.focusReason !== Qt.MouseFocusReason
        targetRadius: (Math.min(button.width, button.height) - 8) / 2
        ringColor: button.ringColor
    }
}
