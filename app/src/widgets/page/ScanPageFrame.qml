import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quelmar

// The frame of every scanning page, on both roads: the title bar with the page's actions and
// the scanner settings, the scan field (alone, or in a context card between lines of the
// page's own), the empty card while nothing is shown, then the page's cards (its children, in
// one scrolling column), and the bottom actions under a divider. The frame wires the scan
// field to the page's ScanningScreenState: the detector, Enter, the camera, the clear button
// and what the state asks of the field (its text, clearing it, the focus).
ScreenFrame {
    id: frame

    property ScanningScreenState scanState
    // The page shows its result: the empty card goes.
    property bool hasResult: false
    // False while the page shows `insteadOfScanning` in place of the whole body.
    property bool scanBodyVisible: true
    property Component insteadOfScanning
    // The column is at most this wide, centred; its cards are `cardSpacing` apart and
    // `scanGap` below the scan field or its card.
    property real maxWidth: 620
    property real cardSpacing: 16
    property real scanGap: cardSpacing
    // White cards of radius 14 without a shadow (the order screen), else shadowed cards.
    property bool flatCards: false
    property bool scannerSettings: true
    property list<Item> titleActions
    // Lines of the context card above and below the scan field; without any, the field stands alone.
    property list<Item> aboveScanField
    property list<Item> belowScanField
    property real contextPadding: 16
    property list<Item> bottomActions
    property bool pullToRefresh: false
    property alias scanField: scanRow
    property alias emptyState: empty
    property string emptyCardName: "emptyCard"
    // The empty card's inner margins.
    property real emptyPaddingX: 24
    property real emptyPaddingY: 24
    property alias scroller: scroller
    default property alias content: column.data
    signal refresh()

    readonly property bool _inCard: aboveScanField.length > 0 || belowScanField.length > 0

    busy: scanState ? scanState.busy : false
    busyNote: scanState ? scanState.busyNote : ""
    busyStopText: scanState ? scanState.busyStopText : ""
    onBusyStopRequested: if (scanState) scanState.stopWaiting()
    actions: [
        Row { children: frame.titleActions },
        KeyToolButton {
            objectName: "scannerSettingsButton"
            visible: frame.scannerSettings
            focusPolicy: Qt.TabFocus
            ToolTip.text: "ตั้งค่าเครื่องยิงบาร์โค้ด"
            ToolTip.visible: hovered
            contentItem: MaterialIcon { name: "settings_remote"; color: AppTokens.ink }
            onClicked: frame.scanState.openScannerSettings(frame)
        }
    ]

    Connections {
        target: frame.scanState
        function onScanFieldTextRequested(text) { scanRow.field.text = text }
        function onScanFieldClearRequested() { scanRow.field.clear() }
        function onScanFieldFocusRequested(selectAll) {
            scanRow.field.forceActiveFocus()
            if (selectAll)
                scanRow.field.selectAll()
        }
    }

    // A white card: shadowed, or flat with radius 14.
    component Card: Item {
        id: card
        property bool flat: frame.flatCards
        property bool bare: false
        default property alias content: surface.data
        ShadowedCard { anchors.fill: parent; visible: !card.flat && !card.bare }
        Rectangle { anchors.fill: parent; visible: card.flat && !card.bare; radius: 14; color: "white" }
        Item { id: surface; anchors.fill: parent }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        visible: frame.scanBodyVisible

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Flickable {
                id: scroller
                objectName: "scanBody"
                anchors.fill: parent
                clip: true
                contentWidth: width
                contentHeight: column.implicitHeight + 32
                boundsBehavior: frame.pullToRefresh ? Flickable.DragOverBounds : Flickable.StopAtBounds
                ScrollBar.vertical: AppScrollBar {}
                DesktopScroll { flickable: scroller }

                ColumnLayout {
                    id: column
                    x: (scroller.width - width) / 2
                    y: 16
                    width: Math.min(scroller.width - 32, frame.maxWidth)
                    spacing: frame.cardSpacing

                    // The scan field, in the context card when the page has lines around it.
                    Card {
                        objectName: "contextCard"
                        bare: !frame._inCard
                        Layout.fillWidth: true
                        Layout.bottomMargin: frame.scanGap - frame.cardSpacing
                        implicitHeight: scanColumn.implicitHeight + 2 * scanColumn.y
                        ColumnLayout {
                            id: scanColumn
                            x: frame._inCard ? frame.contextPadding : 0
                            y: x
                            width: parent.width - 2 * x
                            spacing: 10
                            ColumnLayout {
                                visible: frame.aboveScanField.length > 0
                                Layout.fillWidth: true
                                spacing: 10
                                children: frame.aboveScanField
                            }
                            BarcodeScanField {
                                id: scanRow
                                Layout.fillWidth: true
                                detector: frame.scanState ? frame.scanState.detector : null
                                manualTyping: frame.scanState ? frame.scanState.manualTyping : false
                                onSubmitted: frame.scanState.submitScanField()
                                onToggleManualRequested: frame.scanState.manualTyping = true
                                onCameraRequested: frame.scanState.openCamera()
                                onCleared: frame.scanState.scanFieldCleared()
                            }
                            ColumnLayout {
                                visible: frame.belowScanField.length > 0
                                Layout.fillWidth: true
                                spacing: 10
                                children: frame.belowScanField
                            }
                        }
                    }

                    // Nothing shown yet.
                    Card {
                        objectName: frame.emptyCardName
                        visible: !frame.hasResult
                        Layout.fillWidth: true
                        implicitHeight: empty.implicitHeight + 2 * frame.emptyPaddingY
                        EmptyState {
                            id: empty
                            y: frame.emptyPaddingY
                            width: parent.width
                            topGap: 0
                            iconGap: 12
                            hintGap: 12
                            actionGap: 12
                            textMargin: frame.emptyPaddingX
                            badge: 72
                            iconSize: 36
                            icon: "qr_code_scanner"
                        }
                    }
                }
            }

            PullToRefresh {
                flickable: frame.pullToRefresh ? scroller : null
                loading: frame.busy
                onRefresh: frame.refresh()
            }
        }

        Rectangle {
            visible: frame.bottomActions.length > 0
            Layout.fillWidth: true
            implicitHeight: 1
            color: AppTokens.border
        }

        Rectangle {
            visible: frame.bottomActions.length > 0
            Layout.fillWidth: true
            implicitHeight: bottomColumn.implicitHeight + 24
            color: "white"
            ColumnLayout {
                id: bottomColumn
                x: (parent.width - width) / 2
                y: 12
                width: Math.min(parent.width - 32, frame.maxWidth)
                spacing: 12
                children: frame.bottomActions
            }
        }
    }

    Loader {
        anchors.fill: parent
        visible: !frame.scanBodyVisible
        sourceComponent: frame.insteadOfScanning
    }

}
