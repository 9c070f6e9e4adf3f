import QtQuick
import QtQuick.Controls
import Quelmar

// A popup a page opens over itself (a sheet, a viewer, a page-local dialog), modal over the
// whole window and counted as a route above the page (see PopupGuard).
Popup {
    id: popup
    parent: Overlay.overlay
    modal: true
    focus: true
    // The button Enter and Space press as the popup opens (see PopupGuard).
    property alias initialFocus: guard.initialFocus
    PopupGuard { id: guard; popup: popup }
}
