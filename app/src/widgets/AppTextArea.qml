import QtQuick
import QtQuick.Controls

// Every multi-line text field: plain text, its style's hint made plain as in AppTextField.
TextArea {
    textFormat: TextEdit.PlainText
    Component.onCompleted: {
        for (let i = 0; i < children.length; ++i) {
            if (children[i].textFormat !== undefined)
                children[i].textFormat = Text.PlainText
        }
    }
}
