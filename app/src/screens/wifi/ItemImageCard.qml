import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quelmar

// The item-info card of the item's picture: take or choose a new photo, see the current
// picture (a tap shows it over the whole window) and save a picked photo to the PC program.
ShadowedCard {
    id: card
    objectName: "imageCard"
    property WifiItemInfoScreenState itemState
    signal pictureTapped()
    implicitHeight: imageColumn.implicitHeight + 28

    component PhotoButton: KeyToolButton {
        id: photoButton
        property string iconName
        property string tip
        focusPolicy: Qt.TabFocus
        // One photo at a time: the buttons wait while the camera or the open dialog is at work.
        enabled: !card.itemState.picking
        ToolTip.text: tip
        ToolTip.visible: hovered
        contentItem: MaterialIcon { name: photoButton.iconName; size: 22; color: AppTokens.muted }
    }

    ColumnLayout {
        id: imageColumn
        x: 14
        y: 14
        width: parent.width - 28
        spacing: 0
        RowLayout {
            AppText {
                Layout.fillWidth: true
                text: "รูปภาพสินค้า"
                font.family: AppTokens.fontFamily
                font.pixelSize: 15
                font.weight: Font.Bold
                color: AppTokens.ink
            }
            PhotoButton {
                objectName: "takePhotoButton"
                iconName: "photo_camera"
                tip: "ถ่ายภาพสินค้า"
                onClicked: card.itemState.takePhoto()
            }
            PhotoButton {
                objectName: "choosePhotoButton"
                iconName: "image"
                tip: "เลือกภาพจากเครื่อง"
                onClicked: card.itemState.choosePhoto()
            }
        }
        Item {
            Layout.topMargin: 10
            Layout.fillWidth: true
            implicitHeight: 180
            ItemInfoPicture {
                anchors.fill: parent
                visible: card.itemState.hasPicture
                photoSource: card.itemState.photoSource
                serverAddress: card.itemState.serverPictureAddress
            }
            Rectangle {
                objectName: "noImageBox"
                anchors.fill: parent
                visible: !card.itemState.hasPicture
                radius: 12
                color: AppTokens.page
                ColumnLayout {
                    anchors.centerIn: parent
                    spacing: 8
                    MaterialIcon {
                        Layout.alignment: Qt.AlignHCenter
                        name: "add_a_photo"
                        size: 34
                        color: AppTokens.muted
                    }
                    AppText {
                        text: "ยังไม่มีรูป — แตะปุ่มกล้องด้านบนเพื่อถ่าย"
                        font: AppTokens.caption
                        color: AppTokens.muted
                    }
                }
            }
            TapHandler { onTapped: card.pictureTapped() }
            FocusStop {
                objectName: "pictureStop"
                // A stop only while there is a picture to show.
                enabled: card.itemState.hasPicture
                radius: 12
                onActivated: card.pictureTapped()
            }
        }
        KeyButton {
            id: saveButton
            objectName: "saveImageButton"
            visible: card.itemState.hasPickedPhoto
            Layout.topMargin: 10
            Layout.fillWidth: true
            implicitHeight: 40
            focusPolicy: Qt.TabFocus
            ringRadius: 12
            background: Rectangle {
                radius: 12
                color: saveButton.down ? Qt.darker(AppTokens.lime, 1.1) : AppTokens.lime
            }
            contentItem: AppText {
                text: "บันทึกรูปภาพ"
                font.family: AppTokens.fontFamily
                font.pixelSize: 14
                font.weight: Font.Bold
                color: AppTokens.inkOnLime
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            onClicked: card.itemState.saveImage()
        }
    }
}
