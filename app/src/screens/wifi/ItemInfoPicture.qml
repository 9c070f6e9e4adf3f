import QtQuick
import Quelmar

// The item's current picture: a photo of this device, the PC program's picture, or the
// placeholder while there is none, while it loads and when it fails.
Rectangle {
    id: picture
    property string photoSource
    property string serverAddress
    property real cornerRadius: 12
    radius: cornerRadius
    color: AppTokens.page
    clip: true
    Image {
        anchors.fill: parent
        visible: picture.photoSource !== ""
        source: picture.photoSource
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
    }
    RoundedNetworkImage {
        id: serverPicture
        anchors.fill: parent
        visible: picture.photoSource === "" && picture.serverAddress !== ""
        address: picture.serverAddress
        radius: picture.cornerRadius
    }
    MaterialIcon {
        anchors.centerIn: parent
        visible: picture.photoSource === ""
                 && (picture.serverAddress === "" || serverPicture.status !== RoundedNetworkImage.Ready)
        name: "inventory_2"
        outlined: true
        color: AppTokens.muted
    }
}
