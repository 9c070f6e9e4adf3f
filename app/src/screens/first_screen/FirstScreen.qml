import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quelmar

// The mode chooser: Wi-Fi (the shop's PC program) or Cloud.
Rectangle {
    id: page
    objectName: "FirstScreen"
    color: AppTokens.page

    FirstScreenState {
        id: screenState
    }

    component ModeCard: KeyButton {
        id: card
        ringRadius: AppTokens.borderRadius
        property string iconName
        property bool iconOutlined: false
        property string title
        property string subtitle

        Layout.fillWidth: true
        padding: 16

        background: Rectangle {
            color: card.down ? "#f7f7f8" : "white"
            radius: AppTokens.borderRadius
            border.color: AppTokens.border
            border.width: 1
        }

        contentItem: RowLayout {
            spacing: 14

            Rectangle {
                Layout.preferredWidth: 52
                Layout.preferredHeight: 52
                radius: 26
                color: Qt.rgba(0.161, 0.161, 0.157, 0.08)
                MaterialIcon {
                    anchors.centerIn: parent
                    name: card.iconName
                    outlined: card.iconOutlined
                    size: 28
                    color: AppTokens.ink
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                AppText {
                    Layout.fillWidth: true
                    text: card.title
                    font: AppTokens.titleMd
                    color: AppTokens.ink
                }
                AppText {
                    Layout.fillWidth: true
                    text: card.subtitle
                    font: AppTokens.caption
                    color: AppTokens.muted
                    wrapMode: Text.Wrap
                }
            }
            MaterialIcon {
                name: "chevron_right"
                color: AppTokens.muted
            }
        }
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(column.implicitHeight + 48, height)
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: AppScrollBar {}
        DesktopScroll { flickable: scroller }

        ColumnLayout {
            id: column
            width: Math.min(parent.width - 40, 420)
            anchors.horizontalCenter: parent.horizontalCenter
            y: Math.max(24, (page.height - implicitHeight) / 2)
            spacing: 0

            Image {
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredHeight: 110
                Layout.preferredWidth: 110 * (implicitWidth > 0 ? implicitWidth / Math.max(1, implicitHeight) : 1)
                source: "qrc:/assets/images/quelmar_logo_b2.png"
                fillMode: Image.PreserveAspectFit
                smooth: true
                mipmap: true
            }
            AppText {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 20
                text: "เลือกวิธีเชื่อมต่อ"
                font: AppTokens.titleLg
                color: AppTokens.ink
            }
            AppText {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 6
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: "ใช้งานกับคอมพิวเตอร์ในร้าน หรือกับระบบคลาวด์"
                font: AppTokens.caption
                color: AppTokens.muted
                wrapMode: Text.Wrap
            }
            ModeCard {
                objectName: "wifiCard"
                Layout.topMargin: 28
                iconName: "wifi"
                title: "Wi-Fi Connect"
                subtitle: "ต่อกับโปรแกรมบนคอมพิวเตอร์ในร้าน ผ่าน Wi-Fi วงเดียวกัน"
                onClicked: screenState.selectWifi()
            }
            ModeCard {
                objectName: "cloudCard"
                Layout.topMargin: 12
                iconName: "cloud"
                iconOutlined: true
                title: "Cloud Connect"
                subtitle: "ต่อกับระบบคลาวด์ ใช้งานได้จากทุกที่ที่มีอินเทอร์เน็ต"
                onClicked: screenState.selectCloud()
            }
            AppText {
                objectName: "versionCaption"
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 24
                text: screenState.versionCaption
                font: AppTokens.caption
                color: AppTokens.muted
            }
        }
    }
}
