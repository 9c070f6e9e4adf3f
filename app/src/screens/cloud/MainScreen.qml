import QtQuick
import Quelmar

// The cloud shell's first page: the warehouse dashboard.
Item {
    objectName: "MainScreen"

    DashboardWidget {
        anchors.fill: parent
    }
}
