import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quelmar

// A labelled text field of the quick-add form.
ColumnLayout {
    id: fieldRoot
    property string label
    property bool numeric: false
    property alias text: input.text
    signal edited(string text)
    spacing: 4
    AppText {
        text: fieldRoot.label
        font: AppTokens.caption
        color: AppTokens.captionColor
    }
    AppTextField {
        id: input
        objectName: "input"
        Layout.fillWidth: true
        implicitHeight: 48
        leftPadding: 12
        rightPadding: 12
        topPadding: 0
        bottomPadding: 0
        verticalAlignment: TextInput.AlignVCenter
        font: AppTokens.body
        color: AppTokens.bodyColor
        inputMethodHints: fieldRoot.numeric ? Qt.ImhFormattedNumbersOnly : Qt.ImhNone
        background: Rectangle {
            radius: 12
            color: AppTokens.page
            border.width: 1
            border.color: input.activeFocus ? AppTokens.ink : AppTokens.border
        }
        onTextEdited: fieldRoot.edited(text)
        // A price: the digit row types digits under any keyboard layout.
        FigureKeys { enabled: fieldRoot.numeric }
    }
}
