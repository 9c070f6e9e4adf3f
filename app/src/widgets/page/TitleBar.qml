import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quelmar

// A page's title bar: back, the title with an optional second line, and actions at the right.
ToolBar {
    id: bar
    property string heading
    property string subheading
    property bool showBack: true
    property alias trailing: extra.data
    signal back()

    Material.background: "white"
    Material.elevation: 0

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: bar.showBack ? 0 : 16
        spacing: 0
        KeyToolButton {
            objectName: "backButton"
            visible: bar.showBack
            focusPolicy: Qt.TabFocus
            contentItem: MaterialIcon { name: "arrow_back"; color: AppTokens.ink }
            onClicked: bar.back()
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            AppText {
                objectName: "pageTitle"
                Layout.fillWidth: true
                text: bar.heading
                font: AppTokens.titleMd
                color: AppTokens.ink
                elide: Text.ElideRight
            }
            AppText {
                objectName: "subheading"
                Layout.fillWidth: true
                visible: text !== ""
                text: bar.subheading
                font: AppTokens.caption
                color: AppTokens.muted
                elide: Text.ElideRight
            }
        }
        Row { id: extra }
    }
}
