import QtQuick
import QtQuick.Layouts
import Quelmar

// Stands in for a screen that is not in this build yet; the mode switch stays reachable.
Rectangle {
    objectName: "PlaceholderScreen"
    property string pageName

    color: AppTokens.page

    ColumnLayout {
        anchors.centerIn: parent
        spacing: 12
        MaterialIcon {
            Layout.alignment: Qt.AlignHCenter
            name: "construction"
            size: 48
            color: AppTokens.muted
        }
        Text {
            objectName: "placeholderName"
            Layout.alignment: Qt.AlignHCenter
            text: pageName
            font: AppTokens.titleMd
            color: AppTokens.ink
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: "หน้านี้ยังไม่พร้อมใช้งานในรุ่นนี้"
            font: AppTokens.caption
            color: AppTokens.muted
        }
        ChangeModeButton {
            Layout.alignment: Qt.AlignHCenter
        }
    }
}
