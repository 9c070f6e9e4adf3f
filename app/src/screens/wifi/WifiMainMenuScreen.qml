import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quelmar

// Home of Wi-Fi mode: who is signed in where, and the seven features.
ScreenFrame {
    id: page
    objectName: "WifiMainMenuScreen"
    heading: "Quelmar Mobile"
    showBack: false
    actions: KeyToolButton {
        objectName: "signOutButton"
        ToolTip.text: "ออกจากระบบ"
        ToolTip.visible: hovered
        contentItem: MaterialIcon { name: "logout"; color: AppTokens.ink }
        onClicked: screenState.signOut()
    }

    WifiMainMenuScreenState {
        id: screenState
    }

    RowList {
        id: list
        objectName: "menuList"
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, 620)
        height: parent.height
        topMargin: 16
        bottomMargin: 16
        spacing: 12
        model: screenState.tiles

        header: Item {
            width: list.width
            height: headerCard.height + 20
            ShadowedCard {
                id: headerCard
                x: 16
                width: parent.width - 32
                height: headerRow.implicitHeight + 40
                RowLayout {
                    id: headerRow
                    x: 20
                    y: 20
                    width: parent.width - 40
                    spacing: 14
                    Rectangle {
                        Layout.preferredWidth: 46
                        Layout.preferredHeight: 46
                        radius: 23
                        color: Qt.rgba(0.161, 0.161, 0.157, 0.10)
                        MaterialIcon {
                            anchors.centerIn: parent
                            name: "person"
                            color: AppTokens.ink
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        AppText {
                            objectName: "userName"
                            Layout.fillWidth: true
                            text: screenState.userName
                            font: AppTokens.titleMd
                            color: AppTokens.ink
                            elide: Text.ElideRight
                        }
                        RowLayout {
                            spacing: 4
                            MaterialIcon {
                                name: "warehouse"
                                size: 14
                                color: AppTokens.muted
                            }
                            AppText {
                                objectName: "warehouseName"
                                Layout.fillWidth: true
                                text: screenState.warehouseName
                                font: AppTokens.caption
                                color: AppTokens.muted
                                elide: Text.ElideRight
                                maximumLineCount: 1
                            }
                        }
                    }
                }
            }
        }

        delegate: KeyButton {
            id: tile
            // The list is the Tab stop; its arrow keys move through the rows.
            focusPolicy: Qt.ClickFocus
            ringRadius: AppTokens.borderRadius
            required property string code
            required property string iconName
            required property bool outlined
            required property string title
            required property string subtitle
            required property int index
            objectName: "menuTile" + code
            x: 16
            width: list.width - 32
            padding: 20
            background: Rectangle {
                color: tile.down ? "#f7f7f8" : "white"
                radius: AppTokens.borderRadius
                border.width: 1
                border.color: AppTokens.border
            }
            contentItem: RowLayout {
                spacing: 14
                Rectangle {
                    Layout.preferredWidth: 48
                    Layout.preferredHeight: 48
                    radius: 24
                    color: Qt.rgba(0.161, 0.161, 0.157, 0.10)
                    MaterialIcon {
                        anchors.centerIn: parent
                        name: tile.iconName
                        outlined: tile.outlined
                        color: AppTokens.ink
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    AppText {
                        Layout.fillWidth: true
                        text: tile.title
                        font: AppTokens.titleMd
                        color: AppTokens.ink
                    }
                    AppText {
                        Layout.fillWidth: true
                        text: tile.subtitle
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
            onClicked: screenState.openMenu(index)
        }
    }
}
