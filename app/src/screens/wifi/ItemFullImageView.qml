import QtQuick
import QtQuick.Controls
import Quelmar

// The item's picture over the whole window, to pan and zoom; a tap on it or the close button
// closes it.
PagePopup {
    id: fullView
    objectName: "fullImageView"
    property string photoSource
    property string serverAddress
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    padding: 0
    background: Rectangle { color: "black" }
    Overlay.modal: Rectangle { color: "black" }

    NetworkImageSource {
        id: fullSource
        address: fullView.serverAddress
    }

    Flickable {
        id: zoom
        anchors.fill: parent
        contentWidth: Math.max(width, fullImage.width * fullImage.scale)
        contentHeight: Math.max(height, fullImage.height * fullImage.scale)
        clip: true
        Image {
            id: fullImage
            width: zoom.width
            height: zoom.height
            fillMode: Image.PreserveAspectFit
            source: fullView.photoSource !== "" ? fullView.photoSource : fullSource.source
            asynchronous: true
            transformOrigin: Item.TopLeft
            TapHandler { readonly property string keyboardWay: "closeFullImage, Escape"; onTapped: fullView.close() }
            WheelHandler {
                onWheel: (event) => fullImage.scale = Math.max(1, Math.min(5, fullImage.scale * (event.angleDelta.y > 0 ? 1.1 : 0.9)))
            }
            PinchHandler {
                minimumScale: 1
                maximumScale: 5
            }
        }
    }
    KeyToolButton {
        objectName: "closeFullImage"
        focusPolicy: Qt.TabFocus
        ringColor: AppTokens.focusRingOnDark
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: 8
        anchors.rightMargin: 8
        ToolTip.text: "ปิด"
        ToolTip.visible: hovered
        contentItem: MaterialIcon { name: "close"; size: 28; color: "white" }
        onClicked: fullView.close()
    }
}
