import QtQuick

// Every text the program shows. Plain text: the characters are drawn as they are, so a name
// typed at the back office with "<", ">" or "&" shows whole, and an "<img>" in it loads nothing.
Text {
    textFormat: Text.PlainText
}
