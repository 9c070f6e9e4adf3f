import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quelmar

// The dashboard's head: the warehouse over today's date, and a refresh button that is
// always enabled.
RowLayout {
    id: header
    property string title
    property string dateText
    signal refresh()
    spacing: 12

    ColumnLayout {
        Layout.fillWidth: true
        Layout.preferredWidth: 10
        spacing: 2
        AppText {
            objectName: "dashboardTitle"
            Layout.fillWidth: true
            text: header.title
            font: AppTokens.titleLg
            color: AppTokens.ink
            elide: Text.ElideRight
        }
        AppText {
            objectName: "dashboardDate"
            Layout.fillWidth: true
            text: header.dateText
            font: AppTokens.caption
            color: AppTokens.muted
        }
    }
    KeyButton {
        id: iconButton
        ringRadius: 12
        objectName: "dashboardRefresh"
        implicitWidth: 44
        implicitHeight: 44
        background: Rectangle {
            radius: 12
            color: iconButton.down ? AppTokens.page : "white"
            border.width: 1
            border.color: AppTokens.border
        }
        contentItem: MaterialIcon {
            name: "refresh"
            color: AppTokens.ink
        }
        onClicked: header.refresh()
    }
}
