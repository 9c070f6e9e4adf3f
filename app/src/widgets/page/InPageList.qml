import QtQuick
import Quelmar

// Rows of one height inside a page's scrolling column, made lazily. The list takes the room of
// all its rows, so the page scrolls it with the cards around it, but its view makes only the rows
// inside the band of the page on screen and a band's height either side, whatever the list's
// length. Those either side are made between frames, so a Page Down finds its rows made, and rows
// scrolled away are kept for reuse. No row is an item of a layout: a width change never adds or
// removes a layout's items while it arranges them.
Item {
    id: band

    // The page's scrolling view whose content holds this list.
    property Flickable flickable
    property alias model: rows.model
    property alias delegate: rows.delegate
    // Each row's height (every delegate takes it) and the gap between two rows.
    property real rowHeight: 0
    property real spacing: 0
    readonly property alias count: rows.count
    property alias list: rows

    implicitHeight: Math.max(0, rows.count * (rowHeight + spacing) - spacing)
    clip: true

    // The list's top in the page's content. Reading each ancestor's y makes it follow every move
    // of the cards above.
    readonly property real topInPage: {
        let top = 0
        for (let item = band; item && flickable && item !== flickable.contentItem; item = item.parent)
            top += item.y
        return top
    }
    readonly property real shownTop: flickable ? Math.max(0, Math.min(height, flickable.contentY - topInPage)) : 0
    readonly property real shownBottom: flickable
        ? Math.max(shownTop, Math.min(height, flickable.contentY + flickable.height - topInPage)) : height

    ListView {
        id: rows
        y: band.shownTop
        width: band.width
        height: band.shownBottom - band.shownTop
        contentY: band.shownTop
        interactive: false
        currentIndex: -1
        cacheBuffer: Math.max(200, band.flickable ? band.flickable.height : 0)
        reuseItems: true
        spacing: band.spacing
    }
}
