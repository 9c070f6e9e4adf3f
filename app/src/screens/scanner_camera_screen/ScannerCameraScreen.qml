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
        id: screenState
    }

    BackKeys {
        anchors.fill: parent
        active: page.StackView.status === StackView.Active
        onBack: screenState.goBack()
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
                onClicked: screenState.goBack()
            }
            AppText {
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
                visible: screenState.hasController
                contentItem: MaterialIcon {
                    name: screenState.torchState === "auto" ? "flash_auto"
                        : screenState.torchState === "on" ? "flash_on" : "flash_off"
                    color: screenState.torchState === "on" ? AppTokens.warning
                         : screenState.torchState === "unavailable" ? "grey" : "white"
                }
                ToolTip.text: "ไฟฉาย"
                ToolTip.visible: hovered
                onClicked: screenState.toggleTorch()
            }
            KeyToolButton {
                objectName: "switchCameraButton"
                focusPolicy: Qt.TabFocus
                ringColor: AppTokens.focusRingOnDark
                visible: screenState.hasController
                contentItem: MaterialIcon { name: "cameraswitch"; color: "white" }
                ToolTip.text: "สลับกล้อง"
                ToolTip.visible: hovered
                onClicked: screenState.switchCamera()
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
            visible: !screenState.hasController && screenState.errorText === ""
            running: visible
        }

        Item {
            objectName: "scanView"
            anchors.fill: parent
            visible: screenState.hasController && screenState.errorText === ""

            VideoOutput {
                id: video
                anchors.fill: parent
                fillMode: VideoOutput.PreserveAspectCrop
                Component.onCompleted: screenState.attachVideoSink(video.videoSink)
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
                AppText {
                    objectName: "bandText"
                    anchors.fill: parent
                    anchors.margins: 16
                    text: screenState.bandText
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
            visible: screenState.errorText !== ""
            spacing: 12

            MaterialIcon {
                Layout.alignment: Qt.AlignHCenter
                name: "no_photography"
                size: 48
                color: Qt.rgba(1, 1, 1, 0.7)
            }
            AppText {
                objectName: "errorText"
                Layout.fillWidth: true
                text: screenState.errorText
                font: AppTokens.body
                color: "white"
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
        }
    }
}
