import QtQuick
import Quelmar

// Rows of one height inside a page's scrolling column, made lazily. The list takes the room of
// all its rows, so the page scrolls it with the cards around it, but its view makes only the rows
// inside the band of the page on screen and a band's height either side, whatever the list's
// length. Those either side are made between frames, so a Page Down finds its rows made, and rows
// scrolled away are kept for reuse. No row is an item of a layout: a width change never adds or
// removes a layout's items while it arranges them.
//
// Row i always lies at i × (rowHeight + spacing) from the list's top. The view inside places its
// rows from its own origin, which moves whenever rows it keeps change height (a new width, the
// other layout) or it makes its rows anew (another delegate, a reload), and it moves its content
// back into its bounds as it likes when its size changes. So the view's content position is set
// again from the origin and the band on every change of either, never left to a binding the view
// may overwrite.
Item {
    id: band

    // The page's scrolling view whose content holds this list.
    property Flickable flickable
    property alias model: rows.model
    property alias delegate: rows.delegate
    // A row's height as it lays itself out (a hidden probe row's implicit height) and the gap
    // between two rows.
    property real rowImplicitHeight: 0
    property real spacing: 0
    // Each row's height in whole pixels, so every row starts on one: every delegate takes it.
    readonly property real rowHeight: Math.ceil(rowImplicitHeight)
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
    // The part of the list on screen, from its top, in whole pixels.
    readonly property real shownTop: flickable
        ? Math.floor(Math.max(0, Math.min(height, flickable.contentY - topInPage))) : 0
    readonly property real shownBottom: flickable
        ? Math.max(shownTop, Math.ceil(Math.min(height, flickable.contentY + flickable.height - topInPage)))
        : height

    // Moving the view can move its origin again (the rows it makes there tell it more): it is
    // placed until both agree.
    property bool placing: false
    function placeRows() {
        if (placing)
            return
        placing = true
        for (let turn = 0; turn < 4 && rows.contentY !== rows.originY + shownTop; ++turn)
            rows.contentY = rows.originY + shownTop
        placing = false
    }
    onShownTopChanged: placeRows()
    onRowHeightChanged: placeRows()
    onSpacingChanged: placeRows()
    onWidthChanged: placeRows()

    ListView {
        id: rows
        y: band.shownTop
        width: band.width
        height: band.shownBottom - band.shownTop
        interactive: false
        currentIndex: -1
        cacheBuffer: Math.max(200, band.flickable ? band.flickable.height : 0)
        reuseItems: true
        spacing: band.spacing
        onOriginYChanged: band.placeRows()
        onContentYChanged: band.placeRows()
        onHeightChanged: band.placeRows()
        onCountChanged: band.placeRows()
        onDelegateChanged: band.placeRows()
        Component.onCompleted: band.placeRows()
    }
}
