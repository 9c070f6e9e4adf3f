import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quelmar

// A loaded section's head: its title (if any) and a small "อัปเดต" button at the right.
RowLayout {
    id: row
    property string title
    property bool loading: false
    signal refresh()
    spacing: 8

    AppText {
        Layout.fillWidth: true
        Layout.preferredWidth: 10
        text: row.title
        font: AppTokens.titleMd
        color: AppTokens.ink
        elide: Text.ElideRight
    }
    KeyButton {
        id: button
        ringRadius: 10
        objectName: "refreshButton"
        enabled: !row.loading
        implicitWidth: buttonRow.implicitWidth + 20
        implicitHeight: 32
        background: Rectangle {
            radius: 10
            color: button.down ? AppTokens.page : "white"
            border.width: 1
            border.color: AppTokens.border
        }
        contentItem: Item {
            Row {
                id: buttonRow
                anchors.centerIn: parent
                spacing: 6
                BusyIndicator {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: row.loading
                    running: row.loading
                    implicitWidth: 16
                    implicitHeight: 16
                    Material.accent: AppTokens.muted
                }
                MaterialIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: !row.loading
                    name: "refresh"
                    size: 16
                    color: AppTokens.ink
                }
                AppText {
                    objectName: "refreshButtonLabel"
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.loading ? "กำลังอัปเดต" : "อัปเดต"
                    font: AppTokens.caption
                    color: row.loading ? AppTokens.muted : AppTokens.ink
                }
            }
        }
        onClicked: row.refresh()
    }
}
