import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quelmar

// The total of a history page's range: its caption, the figure and the range the cloud names;
// at the end on a desktop-wide window, centred otherwise.
ColumnLayout {
    id: summary
    objectName: "historySummary"
    property string caption
    property string figure
    property string range
    readonly property int align: Responsive.isDesktop(Window.width) ? Qt.AlignRight : Qt.AlignHCenter
    spacing: 2
    AppText { Layout.alignment: summary.align; text: summary.caption; font: AppTokens.caption; color: AppTokens.muted }
    AppText {
        objectName: "summaryFigure"
        Layout.alignment: summary.align
        // Inside the date card whatever the figure: a longer one is cut with an ellipsis.
        Layout.maximumWidth: Math.max(120, summary.Window.width - 96)
        elide: Text.ElideRight
        text: summary.figure
        font.family: AppTokens.fontFamily
        font.pixelSize: 24
        font.weight: Font.Bold
        color: AppTokens.ink
    }
    AppText { objectName: "summaryRange"; Layout.alignment: summary.align; text: summary.range; font: AppTokens.caption; color: AppTokens.muted }
}
