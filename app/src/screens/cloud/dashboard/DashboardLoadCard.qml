import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quelmar

// A section not loaded yet: its icon, name and contents, and the button that loads it.
ShadowedCard {
    id: card
    property string icon
    property string title
    property string subtitle
    property bool loading: false
    signal load()

    implicitHeight: column.implicitHeight + 48

    ColumnLayout {
        id: column
        x: 24
        y: 24
        width: card.width - 48
        spacing: 8
        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 56
            implicitHeight: 56
            radius: 28
            color: Qt.rgba(AppTokens.ink.r, AppTokens.ink.g, AppTokens.ink.b, 0.08)
            MaterialIcon {
                anchors.centerIn: parent
                name: card.icon
                color: AppTokens.ink
            }
        }
        AppText {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: card.title
            font: AppTokens.titleMd
            color: AppTokens.ink
        }
        AppText {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: card.subtitle
            font: AppTokens.caption
            color: AppTokens.muted
        }
        KeyButton {
            id: button
            ringRadius: 12
            objectName: "loadButton"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 6
            enabled: !card.loading
            implicitWidth: buttonRow.implicitWidth + 32
            implicitHeight: 40
            background: Rectangle {
                radius: 12
                color: button.enabled ? (button.down ? Qt.lighter(AppTokens.ink, 1.35) : AppTokens.ink)
                                      : Qt.rgba(0.161, 0.161, 0.157, 0.12)
            }
            contentItem: Item {
                Row {
                    id: buttonRow
                    anchors.centerIn: parent
                    spacing: 8
                    BusyIndicator {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: card.loading
                        running: card.loading
                        implicitWidth: 20
                        implicitHeight: 20
                        Material.accent: AppTokens.muted
                    }
                    MaterialIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: !card.loading
                        name: "download"
                        size: 20
                        color: "white"
                    }
                    AppText {
                        objectName: "loadButtonLabel"
                        anchors.verticalCenter: parent.verticalCenter
                        text: card.loading ? "กำลังโหลด..." : "โหลดข้อมูล"
                        font: AppTokens.body
                        color: card.loading ? AppTokens.muted : "white"
                    }
                }
            }
            onClicked: card.load()
        }
    }
}
