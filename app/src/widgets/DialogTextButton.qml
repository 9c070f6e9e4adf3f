import QtQuick
import QtQuick.Controls
import Quelmar

// A flat text button in a dialog's foot ("ปิด"): the label in the body font, in `labelColor`.
// A keyboard stop with the ring; Space and Enter press it.
KeyTextButton {
    id: button
    property color labelColor: AppTokens.ink
    flat: true
    contentItem: AppText {
        text: button.text
        font: AppTokens.body
        color: button.labelColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
