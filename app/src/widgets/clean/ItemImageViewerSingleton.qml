pragma Singleton
import QtQuick
import QtQuick.Controls

// showItemImageViewer(context, address): opens the enlarged picture over the window of
// `context` (any item of the page) and gives the viewer; its closed() signal marks the end.
QtObject {
    // Made on first use by address: naming the viewer type here would make a load cycle.
    property Component viewer: null

    function showItemImageViewer(context, address) {
        const window = context.Window.window
        if (!window)
            return null
        if (!viewer)
            viewer = Qt.createComponent(Qt.resolvedUrl("ItemImageViewer.qml"))
        const popup = viewer.createObject(window.contentItem, { address: address })
        if (!popup) {
            console.warn("image viewer:", viewer.errorString())
            return null
        }
        popup.closed.connect(() => popup.destroy())
        popup.open()
        return popup
    }
}
