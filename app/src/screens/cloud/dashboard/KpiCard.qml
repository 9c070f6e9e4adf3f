import QtQuick
import QtQuick.Layouts
import Quelmar

// One key figure: icon tile, the value, the title; the shadow deepens under the pointer.
ShadowedCard {
    id: card
    required property string icon
    required property bool iconOutlined
    required property string title
    required property string value
    readonly property bool hovered: hover.hovered

    implicitHeight: column.implicitHeight + 36
    shadowBlur: hovered ? 32 : AppTokens.cardShadowBlur
    shadowOffsetY: hovered ? 8 : AppTokens.cardShadowOffsetY
    Behavior on shadowBlur { NumberAnimation { duration: 120 } }
    Behavior on shadowOffsetY { NumberAnimation { duration: 120 } }

    HoverHandler { id: hover }

    ColumnLayout {
        id: column
        x: 18
        y: 18
        width: card.width - 36
        spacing: 10
        RowLayout {
            Layout.fillWidth: true
            Rectangle {
                implicitWidth: 40
                implicitHeight: 40
                radius: 12
                color: Qt.rgba(AppTokens.ink.r, AppTokens.ink.g, AppTokens.ink.b, 0.08)
                MaterialIcon {
                    anchors.centerIn: parent
                    name: card.icon
                    outlined: card.iconOutlined
                    size: 22
                    color: AppTokens.ink
                }
            }
            Item { Layout.fillWidth: true }
            MaterialIcon {
                Layout.alignment: Qt.AlignTop
                name: "north_east"
                size: 16
                color: AppTokens.muted
            }
        }
        AppText {
            objectName: "kpiValue"
            Layout.fillWidth: true
            Layout.preferredWidth: 10
            text: card.value
            font: AppTokens.kpiNumber
            lineHeight: AppTokens.kpiLineHeight
            color: AppTokens.ink
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        AppText {
            objectName: "kpiTitle"
            Layout.fillWidth: true
            Layout.preferredWidth: 10
            text: card.title
            font: AppTokens.label
            color: AppTokens.muted
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            maximumLineCount: 2
        }
    }
}
