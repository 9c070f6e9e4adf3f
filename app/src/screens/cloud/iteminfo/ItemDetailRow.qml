import QtQuick
import QtQuick.Layouts
import Quelmar

// A line of the item check's details: the label at the left, the value at the right (two lines
// at most), and a divider under every line but the last.
ColumnLayout {
    id: detail
    required property string label
    required property string value
    property bool last: false
    spacing: 0
    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: 10
        Layout.bottomMargin: 10
        spacing: 12
        AppText { text: detail.label; font: AppTokens.caption; color: AppTokens.muted }
        AppText {
            objectName: "detailValue"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignRight
            text: detail.value
            font: AppTokens.body
            color: AppTokens.ink
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
    }
    Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: AppTokens.border; visible: !detail.last }
}
