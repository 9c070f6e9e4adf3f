import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtMultimedia
import Quelmar

// The camera scanner page: reads one barcode or QR code and closes with it.
Rectangle {
    id: page
    objectName: "ScannerCameraScreen"
    color: "black"

    ScannerCameraScreenState {
        id: state
    }

    BackKeys {
        anchors.fill: parent
        active: page.StackView.status === StackView.Active
        onBack: state.goBack()
    }

    Rectangle {
        id: appBar
        objectName: "appBar"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: 56
        color: "black"
        z: 2

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 4
            spacing: 4

            KeyToolButton {
                objectName: "backButton"
                focusPolicy: Qt.TabFocus
                ringColor: AppTokens.focusRingOnDark
                contentItem: MaterialIcon { name: "arrow_back"; color: "white" }
                onClicked: state.goBack()
            }
            Text {
                Layout.fillWidth: true
                text: "สแกนบาร์โค้ด / QR"
                font: AppTokens.titleMd
                color: "white"
                elide: Text.ElideRight
            }
            KeyToolButton {
                objectName: "torchButton"
                focusPolicy: Qt.TabFocus
                ringColor: AppTokens.focusRingOnDark
                visible: state.hasController
                contentItem: MaterialIcon {
                    name: state.torchState === "auto" ? "flash_auto"
                        : state.torchState === "on" ? "flash_on" : "flash_off"
                    color: state.torchState === "on" ? AppTokens.warning
                         : state.torchState === "unavailable" ? "grey" : "white"
                }
                ToolTip.text: "ไฟฉาย"
                ToolTip.visible: hovered
                onClicked: state.toggleTorch()
            }
            KeyToolButton {
                objectName: "switchCameraButton"
                focusPolicy: Qt.TabFocus
                ringColor: AppTokens.focusRingOnDark
                visible: state.hasController
                contentItem: MaterialIcon { name: "cameraswitch"; color: "white" }
                ToolTip.text: "สลับกล้อง"
                ToolTip.visible: hovered
                onClicked: state.switchCamera()
            }
        }
    }

    Item {
        id: body
        anchors.top: appBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        BusyIndicator {
            objectName: "spinner"
            anchors.centerIn: parent
            visible: !state.hasController && state.errorText === ""
            running: visible
        }

        Item {
            objectName: "scanView"
            anchors.fill: parent
            visible: state.hasController && state.errorText === ""

            VideoOutput {
                id: video
                anchors.fill: parent
                fillMode: VideoOutput.PreserveAspectCrop
                Component.onCompleted: state.attachVideoSink(video.videoSink)
            }

            Rectangle {
                anchors.centerIn: parent
                width: 250
                height: 250
                color: "transparent"
                radius: 12
                border.width: 2
                border.color: Qt.rgba(1, 1, 1, 0.7)
            }

            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: 100
                color: "#66000000"
                Text {
                    objectName: "bandText"
                    anchors.fill: parent
                    anchors.margins: 16
                    text: state.bandText
                    font: AppTokens.body
                    color: "white"
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    wrapMode: Text.WrapAnywhere
                }
            }
        }

        ColumnLayout {
            objectName: "errorView"
            anchors.centerIn: parent
            width: parent.width - 48
            visible: state.errorText !== ""
            spacing: 12

            MaterialIcon {
                Layout.alignment: Qt.AlignHCenter
                name: "no_photography"
                size: 48
                color: Qt.rgba(1, 1, 1, 0.7)
            }
            Text {
                objectName: "errorText"
                Layout.fillWidth: true
                text: state.errorText
                font: AppTokens.body
                color: "white"
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
        }
    }
}
