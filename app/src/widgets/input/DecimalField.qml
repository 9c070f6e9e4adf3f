import QtQuick
import QtQuick.Controls
import Quelmar

// A text field for a quantity: a numeric keyboard with a decimal point, and only digits (Thai ones
// too), points and commas get in (anything else typed or pasted is dropped, the rest kept). A comma
// stays, so the figure's reader can take "1,200" and refuse "1,5" instead of seeing 15. The digit
// row types its digits whatever the keyboard layout (FigureKeys).
//
// The dropped characters are taken out with remove(), as an edit of the user's would be: an
// assignment to `text` would break the binding of a page that binds `text` to its state, and
// the field would stop following the state (reset, −, +) while the state went on with its own
// value.
AppTextField {
    id: field
    inputMethodHints: Qt.ImhFormattedNumbersOnly
    FigureKeys {}
    onTextChanged: {
        // One run at a time: removing it changes the text again, which takes the next run.
        const run = /[^0-9.,๐-๙]+/.exec(text)
        if (run)
            remove(run.index, run.index + run[0].length)
    }
}
