import QtQuick
import QtQuick.Layouts
import Quelmar

// Title (2 lines) and subtitle at the left, a large figure with its unit at the right.
RowLayout {
    id: root

    property string title
    property string subtitle
    property string figure
    property color figureColor: AppTokens.ink
    property string unit

    spacing: 12

    ColumnLayout {
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignTop
        spacing: 3

        AppText {
            objectName: "cardTitle"
            Layout.fillWidth: true
            text: root.title
            font: AppTokens.titleMd
            color: AppTokens.ink
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        AppText {
            objectName: "cardSubtitle"
            Layout.fillWidth: true
            visible: root.subtitle !== ""
            text: root.subtitle
            font: AppTokens.caption
            color: AppTokens.muted
            maximumLineCount: 1
            elide: Text.ElideRight
        }
    }

    // A figure far longer than any stock (a number near the largest one held) is cut with an
    // ellipsis rather than run out of the card.
    readonly property real figureRoom: Math.max(96, root.width * 0.45)

    ColumnLayout {
        Layout.alignment: Qt.AlignTop | Qt.AlignRight
        Layout.maximumWidth: root.figureRoom
        spacing: 0

        AppText {
            objectName: "cardFigure"
            Layout.alignment: Qt.AlignRight
            Layout.maximumWidth: root.figureRoom
            elide: Text.ElideRight
            text: root.figure
            font.family: AppTokens.fontFamily
            font.pixelSize: 24
            font.weight: Font.Bold
            lineHeight: AppTokens.kpiLineHeight
            color: root.figureColor
            fontSizeMode: Text.HorizontalFit // a long figure is set smaller before it is cut
            minimumPixelSize: 14
        }
        AppText {
            objectName: "cardUnit"
            Layout.alignment: Qt.AlignRight
            Layout.maximumWidth: root.figureRoom
            elide: Text.ElideRight
            visible: root.unit !== ""
            text: root.unit
            font: AppTokens.caption
            color: AppTokens.muted
        }
    }
}
