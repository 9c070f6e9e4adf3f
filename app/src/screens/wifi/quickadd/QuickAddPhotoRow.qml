import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quelmar

// The optional photo of the new item: the photo or a placeholder, take (again), remove.
RowLayout {
    id: row
    objectName: "photoRow"
    property bool hasPhoto: false
    /** A photo is being taken: the button waits for it. */
    property bool picking: false
    property string photoSource
    signal takeRequested()
    signal removeRequested()
    spacing: 12
    Rectangle {
        implicitWidth: 64
        implicitHeight: 64
        radius: 12
        color: AppTokens.page
        clip: true
        Image {
            objectName: "photo"
            anchors.fill: parent
            visible: row.hasPhoto
            source: row.photoSource
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
        }
        // Rounds the photo's corners: a frame in the card's white whose inner edge is the
        // square's own rounded outline (the clip keeps the rest).
        Rectangle {
            visible: row.hasPhoto
            anchors.centerIn: parent
            width: parent.width + 16
            height: parent.height + 16
            radius: parent.radius + 8
            color: "transparent"
            border.width: 8
            border.color: "white"
        }
        MaterialIcon {
            anchors.centerIn: parent
            visible: !row.hasPhoto
            name: "image"
            color: AppTokens.muted
        }
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 2
        AppText {
            text: "รูปสินค้า (ไม่บังคับ)"
            font: AppTokens.caption
            color: AppTokens.captionColor
        }
        KeyButton {
            id: photoButton
            objectName: "takePhotoButton"
            focusPolicy: Qt.TabFocus
            enabled: !row.picking
            ringRadius: 8
            implicitWidth: photoButtonRow.implicitWidth + 16
            implicitHeight: 36
            background: Rectangle {
                radius: 8
                color: photoButton.down ? Qt.rgba(0.161, 0.161, 0.157, 0.08) : "transparent"
            }
            contentItem: Item {
                RowLayout {
                    id: photoButtonRow
                    anchors.centerIn: parent
                    spacing: 6
                    MaterialIcon { name: "photo_camera"; size: 18; color: AppTokens.ink }
                    AppText {
                        text: row.hasPhoto ? "ถ่ายใหม่" : "ถ่ายรูป"
                        font: AppTokens.body
                        color: AppTokens.ink
                    }
                }
            }
            onClicked: row.takeRequested()
        }
    }
    KeyToolButton {
        objectName: "removePhotoButton"
        visible: row.hasPhoto
        focusPolicy: Qt.TabFocus
        ToolTip.text: "ลบรูป"
        ToolTip.visible: hovered
        contentItem: MaterialIcon { name: "close"; size: 18; color: AppTokens.danger }
        onClicked: row.removeRequested()
    }
}
