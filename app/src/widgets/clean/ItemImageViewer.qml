import QtQuick
import QtQuick.Controls
import Quelmar

// The enlarged item picture over a dark barrier; a tap on it or outside it closes it.
Popup {
    id: viewer
    // Counts as something above the page: a scan while it is open starts nothing.
    // Enter and Space close it as a tap does.
    PopupGuard { popup: viewer; initialFocus: viewerStop }

    property string address

    readonly property real maxWidth: Math.min(500, (parent ? parent.width : 500) - 48)
    readonly property real maxHeight: Math.min(500, (parent ? parent.height : 500) - 48)
    readonly property size shownSize: {
        const source = picture.sourceSize
        if (picture.status === RoundedNetworkImage.Error)
            return Qt.size(48, 48)
        if (source.width <= 0 || source.height <= 0)
            return Qt.size(Math.min(maxWidth, 240), Math.min(maxHeight, 240))
        // Scaled to fit the box entirely: a small picture is enlarged, a large one shrunk.
        const scale = Math.min(maxWidth / source.width, maxHeight / source.height)
        return Qt.size(source.width * scale, source.height * scale)
    }

    modal: true
    dim: true
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    anchors.centerIn: parent
    padding: 0
    width: shownSize.width
    height: shownSize.height
    background: null

    Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.54)
    }

    contentItem: Item {
        RoundedNetworkImage {
            id: picture
            objectName: "viewerPicture"
            anchors.fill: parent
            radius: AppTokens.borderRadius
            fillMode: RoundedNetworkImage.Fit
            address: viewer.address
        }
        MaterialIcon {
            objectName: "viewerBroken"
            anchors.centerIn: parent
            visible: picture.status === RoundedNetworkImage.Error
            name: "broken_image"
            size: 48
            color: Qt.rgba(1, 1, 1, 0.7)
        }
        MouseArea {
            objectName: "viewerTap"
            anchors.fill: parent
            onClicked: viewer.close()
        }
        FocusStop {
            id: viewerStop
            objectName: "viewerStop"
            radius: AppTokens.borderRadius
            ringColor: AppTokens.focusRingOnDark
            onActivated: viewer.close()
        }
    }
}
