import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quelmar

// A count page's title bar: back, the title and an optional second line.
ToolBar {
    id: bar
    property string heading
    property string subheading
    default property alias trailing: extra.data
    Material.background: "white"
    Material.elevation: 0
    RowLayout {
        anchors.fill: parent
        ToolButton {
            objectName: "backButton"
            focusPolicy: Qt.NoFocus
            contentItem: MaterialIcon { name: "arrow_back"; color: AppTokens.ink }
            onClicked: AppContext.navigator.pop()
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            Text {
                Layout.fillWidth: true
                text: bar.heading
                font: AppTokens.titleMd
                color: AppTokens.ink
                elide: Text.ElideRight
            }
            Text {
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
