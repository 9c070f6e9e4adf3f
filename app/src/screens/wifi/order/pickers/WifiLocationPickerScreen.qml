import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quelmar

// A sheet over the page below: one of the given storage locations, with a search.
ScreenFrame {
    id: page
    objectName: "WifiLocationPickerScreen"
    showTitleBar: false

    property var locations: []
    property string subtitle: ""

    background: Rectangle { color: "#66000000" }

    // The page beneath stays in sight and in place under the dimmed background, as under any
    // dialog: the stack would slide it out, fade it and hide it as it does under a new page,
    // and slide it back in when the sheet goes.
    readonly property Item pageBeneath: StackView.view && StackView.index > 0
                                        ? StackView.view.get(StackView.index - 1, StackView.DontLoad) : null
    function keepPageBeneath() {
        if (!pageBeneath || StackView.status === StackView.Inactive)
            return
        if (!pageBeneath.visible)
            pageBeneath.visible = true
        if (pageBeneath.x !== 0)
            pageBeneath.x = 0
        if (pageBeneath.opacity !== 1)
            pageBeneath.opacity = 1
    }
    Connections {
        target: page.pageBeneath
        function onVisibleChanged() { page.keepPageBeneath() }
        function onXChanged() { page.keepPageBeneath() }
        function onOpacityChanged() { page.keepPageBeneath() }
    }

    WifiLocationPickerScreenState {
        id: screenState
        locations: page.locations
    }

    // A tap beside the sheet closes it without a choice.
    MouseArea {
        objectName: "scrim"
        readonly property string keyboardWay: "Escape"
        anchors.fill: parent
        onClicked: screenState.cancel()
    }

    Rectangle {
        id: sheet
        objectName: "locationSheet"
        anchors.centerIn: parent
        width: Math.min(420 + 48, page.width - 32)
        height: column.implicitHeight + 48
        radius: 28
        color: "white"
        MouseArea { anchors.fill: parent }

        ColumnLayout {
            id: column
            anchors.fill: parent
            anchors.margins: 24
            spacing: 12

            AppText {
                text: "เลือกที่จัดเก็บ"
                font: AppTokens.titleLg
                color: AppTokens.ink
            }
            AppText {
                objectName: "sheetSubtitle"
                Layout.fillWidth: true
                Layout.topMargin: -8
                visible: page.subtitle !== ""
                text: page.subtitle
                font: AppTokens.caption
                color: AppTokens.muted
                wrapMode: Text.Wrap
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.preferredHeight: 380
                spacing: 8
                WifiPickerSearchField {
                    Layout.fillWidth: true
                    placeholderText: "ค้นหารหัส / ชื่อที่จัดเก็บ"
                    onTextChanged: screenState.searchText = text
                    rows: list
                    Component.onCompleted: forceActiveFocus()
                }
                Item {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    AppText {
                        objectName: "noMatch"
                        anchors.centerIn: parent
                        visible: screenState.shownCount === 0
                        text: "ไม่พบที่จัดเก็บที่ค้นหา"
                        font: AppTokens.body
                        color: AppTokens.muted
                    }
                    RowList {
                        id: list
                        objectName: "locationList"
                        anchors.fill: parent
                        visible: screenState.shownCount > 0
                        model: screenState.shown
                        delegate: KeyItemDelegate {
                            // The list is the Tab stop; its arrow keys move through the entries.
                            focusPolicy: Qt.ClickFocus
                            id: entry
                            required property int index
                            required property string title
                            required property string caption
                            objectName: "locationEntry"
                            width: list.width
                            topPadding: 6
                            bottomPadding: 6
                            contentItem: ColumnLayout {
                                spacing: 0
                                AppText {
                                    Layout.fillWidth: true
                                    text: entry.title
                                    font: AppTokens.body
                                    color: AppTokens.ink
                                    elide: Text.ElideRight
                                }
                                AppText {
                                    Layout.fillWidth: true
                                    text: entry.caption
                                    font: AppTokens.caption
                                    color: AppTokens.muted
                                    elide: Text.ElideRight
                                }
                            }
                            onClicked: screenState.pick(index)
                        }
                    }
                }
            }
            KeyTextButton {
                objectName: "sheetCancel"
                Layout.alignment: Qt.AlignRight
                text: "ยกเลิก"
                flat: true
                onClicked: screenState.cancel()
            }
        }
    }
}
