import QtQuick
import QtQuick.Controls
import Quelmar

// The customer display: the PC program's till, asked every second, drawn full page.
Page {
    id: page
    objectName: "WifiCustomerDisplayScreen"

    background: Rectangle { color: AppTokens.page }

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
