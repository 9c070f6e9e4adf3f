import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quelmar

// Stands in for a screen that is not in this build yet: back (the arrow or Escape) leads to
// the page it was opened from, and the mode switch stays reachable.
ScreenFrame {
    objectName: "PlaceholderScreen"
    property string pageName

    heading: pageName
    // The first page of a road has nowhere to go back to.
    showBack: StackView.index > 0

    ColumnLayout {
        anchors.centerIn: parent
        spacing: 12
        MaterialIcon {
            Layout.alignment: Qt.AlignHCenter
            name: "construction"
            size: 48
            color: AppTokens.muted
        }
        AppText {
            objectName: "placeholderName"
            Layout.alignment: Qt.AlignHCenter
            text: pageName
            font: AppTokens.titleMd
            color: AppTokens.ink
        }
        AppText {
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
