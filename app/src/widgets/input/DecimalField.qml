import QtQuick
import QtQuick.Controls
import Quelmar

// A text field for a quantity: a numeric keyboard with a decimal point, and only digits and
// points get in (anything else typed or pasted is dropped, the rest kept).
TextField {
    id: field
    inputMethodHints: Qt.ImhFormattedNumbersOnly
    onTextChanged: {
        const kept = text.replace(/[^0-9.]/g, "")
        if (kept !== text)
            text = kept
    }
}
