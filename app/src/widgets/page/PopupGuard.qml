import QtQuick
import QtQuick.Templates as T
import Quelmar

// Counts a popup as a route above the page while it is open, so the page is not current and
// its barcode detector stays silent; a modal one also takes the keys and gives the focus back
// when it closes (PopupFocus). Put one inside any Popup, Dialog or Drawer a page opens:
//     PopupGuard { popup: viewer }
QtObject {
    id: guard
    // Any popup, of any style: a Dialog, a Drawer or a control's own list.
    property T.Popup popup
    // The button that has the focus once the popup has opened (its safe or usual answer), so
    // Enter and Space press it at once; none: the popup itself.
    property Item initialFocus: null
    property bool _counted: false
    property PopupFocus _focus: PopupFocus { popup: guard.popup; initialFocus: guard.initialFocus }

    function _count(open) {
        if (open === _counted || !AppContext.navigator)
            return
        _counted = open
        if (open)
            AppContext.navigator.overlayOpened()
        else
            AppContext.navigator.overlayClosed()
    }

    property Connections _watch: Connections {
        target: guard.popup
        function onAboutToShow() { guard._count(true) }
        function onClosed() { guard._count(false) }
    }
    Component.onCompleted: if (popup && popup.opened) _count(true)
    Component.onDestruction: _count(false)
}
