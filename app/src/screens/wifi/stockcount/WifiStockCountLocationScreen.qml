import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quelmar

// The storage locations of one count document with their progress; a tap counts one.
ScreenFrame {
    id: page
    objectName: "WifiStockCountLocationScreen"

    property var order: ({})

    WifiStockCountLocationScreenState {
        id: screenState
        order: page.order
    }

    heading: "เลือกที่จัดเก็บ"
    subheading: screenState.subtitle
    busy: screenState.busy

    RefreshableList {
        anchors.fill: parent
        model: screenState.locations
        loading: screenState.busy
        list.objectName: "countList"
        emptyIcon: "place"
        emptyText: "ไม่พบที่จัดเก็บในเอกสารนี้"
        onRefresh: screenState.load()
        delegate: ShadowedCard {
            id: card
            objectName: "locationCard"
            required property int index
            required property string name
            required property string code
            required property string progress
            required property bool done
            required property real fraction
            readonly property color mark: done ? AppTokens.success : AppTokens.ink
            width: ListView.view.width - 32
            x: 16
            height: cardColumn.implicitHeight + 32
            shadowOffsetY: AppTokens.listCardShadowOffsetY
            shadowBlur: AppTokens.listCardShadowBlur
            ColumnLayout {
                id: cardColumn
                anchors.fill: parent
                anchors.margins: 16
                spacing: 10
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    ColumnLayout {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 100
                        spacing: 2
                        AppText { Layout.fillWidth: true; text: card.name; font: AppTokens.titleMd; color: AppTokens.ink; elide: Text.ElideRight }
                        AppText { Layout.fillWidth: true; text: card.code; font: AppTokens.caption; color: AppTokens.muted; elide: Text.ElideRight }
                    }
                    AppText {
                        objectName: "progressText"
                        text: card.progress
                        font: AppTokens.titleMd
                        color: card.mark
                    }
                    MaterialIcon {
                        objectName: "progressIcon"
                        name: card.done ? "check_circle" : "chevron_right"
                        color: card.done ? AppTokens.success : AppTokens.muted
                    }
                }
                Rectangle {
                    objectName: "progressTrack"
                    Layout.fillWidth: true
                    implicitHeight: 6
                    radius: 3
                    color: "#f2f3f4"
                    Rectangle {
                        objectName: "progressFill"
                        height: parent.height
                        width: parent.width * card.fraction
                        radius: 3
                        color: card.mark
                    }
                }
            }
            MouseArea {
                anchors.fill: parent
                onClicked: screenState.openScan(card.index)
            }
            FocusStop {
                radius: card.radius
                onActivated: screenState.openScan(card.index)
            }
        }
    }
}
