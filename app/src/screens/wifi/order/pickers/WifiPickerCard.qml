import QtQuick
import QtQuick.Layouts
import Quelmar

// One picker entry: an optional picture, a title over a caption, an optional quantity over its unit.
Rectangle {
    id: card
    objectName: "pickerCard"

    required property string title
    required property string caption
    required property string qtyText
    required property string unitName
    required property string imageUrl
    property bool showsPicture: false
    property bool showsQty: false

    signal tapped()

    implicitHeight: Math.max(content.implicitHeight + 24, 64)
    radius: AppTokens.borderRadius
    color: "white"
    border.width: 1
    border.color: AppTokens.border

    RowLayout {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 12

        ItemThumbnail {
            visible: card.showsPicture
            size: 48
            address: card.imageUrl
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: 100
            spacing: 2
            AppText {
                objectName: "cardTitle"
                Layout.fillWidth: true
                text: card.title
                font: AppTokens.titleMd
                color: AppTokens.ink
                elide: Text.ElideRight
            }
            AppText {
                objectName: "cardCaption"
                Layout.fillWidth: true
                text: card.caption
                font: AppTokens.caption
                color: AppTokens.muted
                elide: Text.ElideRight
            }
        }
        ColumnLayout {
            visible: card.showsQty
            spacing: 0
            AppText {
                objectName: "cardQty"
                Layout.alignment: Qt.AlignRight
                text: card.qtyText
                font.family: AppTokens.fontFamily
                font.pixelSize: AppTokens.body.pixelSize
                font.weight: Font.DemiBold
                color: AppTokens.ink
            }
            AppText {
                Layout.alignment: Qt.AlignRight
                text: card.unitName
                font: AppTokens.caption
                color: AppTokens.muted
            }
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: card.tapped()
    }

    FocusStop {
        radius: card.radius
        onActivated: card.tapped()
    }
}
