import QtQuick
import QtQuick.Controls
import Quelmar

// The customer display: the PC program's till, asked every second, drawn full page.
ScreenFrame {
    id: page
    objectName: "WifiCustomerDisplayScreen"
    // Drawn full page; Escape leaves the way the display's own close button does.
    showTitleBar: false
    interceptBack: true
    onBackRequested: screenState.close()

    WifiCustomerDisplayScreenState {
        id: screenState
    }

    WifiCustomerDisplayView {
        objectName: "customerDisplayView"
        anchors.fill: parent
        snapshot: screenState.snapshot
        disconnected: screenState.disconnected
        onCloseRequested: screenState.close()
    }
}
