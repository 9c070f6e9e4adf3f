import QtQuick
import Quelmar

// Makes the item it fills a keyboard stop for a tap target that is not a control (a card, a
// pill, a bar): Tab reaches it, its ring shows while it has the focus, Space and Enter run
// `activated`, as a tap does. A tap does not take the focus.
// In a row of a `RowList` it is no stop of its own: the list is one stop, the arrow keys move
// through its rows, the current row shows the ring and Enter takes it.
Item {
    id: stop
    property real radius: 0
    // AppTokens.focusRingOnDark on a dark ground.
    property color ringColor: AppTokens.focusRing
    signal activated()

    readonly property bool focusStop: true
    // The row of a RowList this stop lies in, or null.
    readonly property Item row: rowOf(stop)
    readonly property bool current: row !== null && row.ListView.view !== null
                                    && row.ListView.isCurrentItem && row.ListView.view.activeFocus
    readonly property bool shown: enabled && (activeFocus || current)

    anchors.fill: parent
    activeFocusOnTab: enabled && visible && row === null

    function rowOf(item) {
        for (let p = item.parent; p; p = p.parent) {
            const view = p.parent ? p.parent.parent : null
            if (view && view.keyRows === true && p.parent === view.contentItem)
                return p !== view.headerItem && p !== view.footerItem ? p : null
        }
        return null
    }

    function press(event) {
        if (!event.isAutoRepeat)
            stop.activated()
        event.accepted = true
    }
    Keys.onSpacePressed: (event) => press(event)
    Keys.onReturnPressed: (event) => press(event)
    Keys.onEnterPressed: (event) => press(event)

    FocusRing {
        shown: stop.shown
        targetRadius: stop.radius
        ringColor: stop.ringColor
    }
}
