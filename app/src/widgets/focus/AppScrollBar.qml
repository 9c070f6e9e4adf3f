import QtQuick
import QtQuick.Controls
import Quelmar

// The desktop scroll bar of a long list or a scrolling page: a thin muted handle that widens
// and darkens under the pointer, shown while the content is longer than the view.
// Attach it with `ScrollBar.vertical: AppScrollBar {}` and add `DesktopScroll { flickable: ... }`
// for the wheel and the page keys.
ScrollBar {
    id: bar
    objectName: "scrollBar"
    policy: size < 1 ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
    // The width it takes at the content's right edge while it shows: content that reaches that
    // edge leaves it free (a RowList's rows take `rowWidth`), so the handle covers no figure.
    readonly property real room: policy === ScrollBar.AlwaysOn ? width : 0
    minimumSize: 0.04
    padding: 2
    // A tap on the track pages, as a desktop's bar does; dragging the handle moves at once.
    snapMode: ScrollBar.NoSnap
    contentItem: Rectangle {
        implicitWidth: bar.hovered || bar.pressed ? 8 : 6
        implicitHeight: 40
        radius: width / 2
        color: bar.pressed ? AppTokens.ink : AppTokens.muted
        opacity: bar.pressed ? 0.7 : bar.hovered ? 0.55 : 0.35
    }
    background: Rectangle {
        implicitWidth: 12
        color: bar.hovered || bar.pressed ? AppTokens.page : "transparent"
        radius: 6
    }
}
