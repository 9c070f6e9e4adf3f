import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quelmar

// "ช่วงวันที่ <from> ถึง <to>" in a card, with an optional trailing view beside it on a
// desktop-wide window or above it otherwise.
ShadowedCard {
    id: root

    property string fromText
    property string toText
    property Component trailing: null

    signal fromClicked()
    signal toClicked()

    readonly property bool wide: Responsive.isDesktop(Window.width)
    readonly property bool trailingAbove: trailing !== null && !wide

    implicitWidth: 360
    implicitHeight: layout.implicitHeight + 32

    component DateChip: KeyButton {
        id: chip
        ringRadius: 14
        leftPadding: 14
        rightPadding: 14
        topPadding: 10
        bottomPadding: 10
        background: Rectangle {
            color: chip.down ? Qt.darker(AppTokens.page, 1.04) : AppTokens.page
            border.color: AppTokens.border
            border.width: 1
            radius: 14
        }
        contentItem: Row {
            spacing: 8
            MaterialIcon {
                name: "calendar_today"
                size: 18
                width: 18
                height: 18
                color: AppTokens.ink
                anchors.verticalCenter: parent.verticalCenter
            }
            AppText {
                text: chip.text
                font.family: AppTokens.fontFamily
                font.pixelSize: AppTokens.body.pixelSize
                font.weight: Font.DemiBold
                color: AppTokens.ink
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }

    component RangeCaption: Item {
        property alias text: caption.text
        implicitWidth: caption.implicitWidth
        implicitHeight: fromChip.implicitHeight
        AppText {
            id: caption
            anchors.verticalCenter: parent.verticalCenter
            font: AppTokens.caption
            color: AppTokens.muted
        }
    }

    GridLayout {
        id: layout
        x: 16
        y: 16
        width: root.width - 32
        columns: root.wide ? 2 : 1
        columnSpacing: 16
        rowSpacing: 16

        Loader {
            objectName: "trailingAbove"
            active: root.trailingAbove
            visible: active
            Layout.fillWidth: true
            sourceComponent: root.trailing
        }

        Flow {
            id: rangeLine
            objectName: "rangeLine"
            readonly property real lineWidth: fromCaption.implicitWidth + fromChip.implicitWidth
                                              + toCaption.implicitWidth + toChip.implicitWidth + 3 * spacing
            Layout.fillWidth: root.wide || root.trailing === null
            Layout.preferredWidth: Math.min(lineWidth, layout.width)
            Layout.alignment: root.trailingAbove ? Qt.AlignHCenter : Qt.AlignLeft | Qt.AlignVCenter
            spacing: 8

            RangeCaption {
                id: fromCaption
                text: "ช่วงวันที่"
            }
            DateChip {
                id: fromChip
                objectName: "fromChip"
                text: root.fromText
                onClicked: root.fromClicked()
            }
            RangeCaption {
                id: toCaption
                text: "ถึง"
            }
            DateChip {
                id: toChip
                objectName: "toChip"
                text: root.toText
                onClicked: root.toClicked()
            }
        }

        Loader {
            objectName: "trailingBeside"
            active: root.trailing !== null && root.wide
            visible: active
            Layout.alignment: Qt.AlignVCenter
            sourceComponent: root.trailing
        }
    }
}
