import QtQuick
import QtQuick.Controls.Material.impl
import Quelmar

// A square item picture from the image cache, with a fallback icon where there is no address,
// while the picture loads and when it fails; a tap can enlarge it.
Item {
    id: root

    property string address
    property real size: 56
    property bool tappable: false
    property string fallbackIcon: "inventory_2"
    property bool fallbackOutlined: true
    // Off: an empty square while the picture loads (the cloud lists), the icon only once it fails.
    property bool fallbackWhileLoading: true

    readonly property bool hasAddress: address.trim() !== ""
    readonly property bool showsFallback: !hasAddress || picture.status === RoundedNetworkImage.Error
                                          || (fallbackWhileLoading && picture.status !== RoundedNetworkImage.Ready)
    readonly property bool takesTaps: tappable && hasAddress

    width: size
    height: size
    implicitWidth: size
    implicitHeight: size

    Rectangle {
        anchors.fill: parent
        radius: 10
        color: AppTokens.page
    }

    MaterialIcon {
        objectName: "thumbnailFallback"
        anchors.centerIn: parent
        visible: root.showsFallback
        name: root.fallbackIcon
        outlined: root.fallbackOutlined
        size: Math.round(root.size * 0.45)
        color: AppTokens.muted
    }

    RoundedNetworkImage {
        id: picture
        objectName: "thumbnailPicture"
        anchors.fill: parent
        radius: 10
        fillMode: RoundedNetworkImage.Cover
        address: root.hasAddress ? root.address : ""
        opacity: status === RoundedNetworkImage.Ready ? 1 : 0
        Behavior on opacity {
            NumberAnimation { duration: 150 }
        }
    }

    Ripple {
        anchors.fill: parent
        clipRadius: 10
        pressed: tap.pressed
        anchor: tap
        active: tap.pressed
        color: Qt.rgba(0, 0, 0, 0.1)
        visible: root.takesTaps
    }

    MouseArea {
        id: tap
        objectName: "thumbnailTap"
        anchors.fill: parent
        enabled: root.takesTaps
        onClicked: ItemImageViewerSingleton.showItemImageViewer(root, root.address)
    }
    FocusStop {
        objectName: "thumbnailStop"
        enabled: root.takesTaps
        radius: 10
        onActivated: ItemImageViewerSingleton.showItemImageViewer(root, root.address)
    }
}
