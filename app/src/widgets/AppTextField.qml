import QtQuick
import QtQuick.Controls

// Every one-line text field. What is typed is plain by nature; the style's hint is a text item
// of the field's own, made plain here like every other text.
TextField {
    Component.onCompleted: {
        for (let i = 0; i < children.length; ++i) {
            if (children[i].textFormat !== undefined)
                children[i].textFormat = Text.PlainText
        }
    }
}
