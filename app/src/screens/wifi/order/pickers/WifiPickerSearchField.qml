import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quelmar

// The white search field of the pickers, with a search icon at its start.
AppTextField {
    id: field
    // The list under the field: the down arrow goes on into it.
    property Item rows: null
    // The page's barcode detector, when a scanner's burst into the field is a search for its code.
    property BarcodeInput detector: null
    objectName: "searchField"
    leftPadding: 44
    topPadding: 0
    bottomPadding: 0
    verticalAlignment: TextInput.AlignVCenter
    placeholderTextColor: AppTokens.muted
    font: AppTokens.body
    color: AppTokens.ink
    Material.accent: AppTokens.ink
    Keys.onDownPressed: (event) => {
        event.accepted = rows !== null && rows.count > 0
        if (event.accepted)
            rows.forceActiveFocus(Qt.TabFocusReason)
    }
    background: Rectangle {
        implicitHeight: 48
        radius: 12
        color: "white"
        border.width: field.activeFocus ? 2 : 1
        border.color: field.activeFocus ? AppTokens.ink : AppTokens.border
    }
    onDetectorChanged: if (detector) detector.scanField = field
    Component.onCompleted: if (detector) detector.scanField = field
    MaterialIcon {
        anchors.verticalCenter: parent.verticalCenter
        x: 12
        name: "search"
        color: AppTokens.muted
    }
}
