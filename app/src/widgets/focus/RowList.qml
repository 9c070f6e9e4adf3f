import QtQuick
import QtQuick.Controls
import Quelmar

// A list whose rows the keyboard takes: one Tab stop; the arrow keys move the current row,
// Enter or Space takes it as a tap would (the row's FocusStop, or the row itself when it is a
// button). It has the desktop scroll bar, the wheel and the page keys.
ListView {
    id: list
    readonly property bool keyRows: true

    activeFocusOnTab: count > 0
    keyNavigationEnabled: true
    highlightMoveDuration: 0
    highlightResizeDuration: 0
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    ScrollBar.vertical: AppScrollBar { id: bar }
    // The clear margin a row keeps inside its right edge (a list card's, around its surface): the
    // bar lies over it first.
    property real rowMargin: 0
    // The width of a row that reaches the list's right edge: what the bar covers beyond the row's
    // own margin is left free.
    readonly property real rowWidth: width - Math.max(0, bar.room - rowMargin)

    DesktopScroll { flickable: list }

    // A row that takes the focus itself (a click on a button row) becomes the current row: the
    // arrow keys go on from it, and no other row shows the ring of the current row.
    Connections {
        target: list.Window.window
        function onActiveFocusItemChanged() {
            const row = list.Window.activeFocusItem
            if (!row || row.parent !== list.contentItem || row === list.headerItem || row === list.footerItem)
                return
            const index = list.indexAt(row.x + row.width / 2, row.y + row.height / 2)
            if (index >= 0)
                list.currentIndex = index
        }
    }

    // A row that is neither a stop nor a button of its own (a card that is only read) shows the
    // ring of the current row here, over the rows.
    readonly property bool rowHasOwnRing: currentItem !== null
                                          && (stopIn(currentItem) !== null || currentItem.takesKeys === true)
    Item {
        objectName: "currentRowRing"
        parent: list.contentItem
        z: 1000
        visible: list.currentItem !== null
        x: list.currentItem ? list.currentItem.x : 0
        y: list.currentItem ? list.currentItem.y : 0
        width: list.currentItem ? list.currentItem.width : 0
        height: list.currentItem ? list.currentItem.height : 0
        FocusRing {
            shown: list.activeFocus && !list.rowHasOwnRing
            targetRadius: list.currentItem && list.currentItem.radius !== undefined ? list.currentItem.radius : 0
        }
    }

    function stopIn(item) {
        if (!item || !item.visible)
            return null
        if (item.focusStop === true && item.enabled)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = stopIn(item.children[i])
            if (found)
                return found
        }
        return null
    }

    // Runs what a tap on the current row runs.
    function takeCurrent() {
        const row = currentItem
        if (!row)
            return false
        const stop = stopIn(row)
        if (stop) {
            stop.activated()
            return true
        }
        if (row.clicked !== undefined && row.enabled) {
            row.clicked()
            return true
        }
        return false
    }
    function take(event) {
        if (!event.isAutoRepeat)
            event.accepted = takeCurrent()
        else
            event.accepted = true
    }
    Keys.onReturnPressed: (event) => take(event)
    Keys.onEnterPressed: (event) => take(event)
    Keys.onSpacePressed: (event) => take(event)
}
