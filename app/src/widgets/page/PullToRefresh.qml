import QtQuick
import QtQuick.Controls
import Quelmar

// Pull-to-refresh for a Flickable: a drag past its top by more than `threshold` asks for a
// refresh on release. The spinner shows from the pull until `loading` turns false again.
BusyIndicator {
    id: pull
    objectName: "pullIndicator"
    property Flickable flickable
    property bool loading: false
    property real threshold: 64
    signal refresh()

    property bool _armed: false
    property bool _waiting: false

    parent: flickable ? flickable.parent : null
    anchors.horizontalCenter: flickable ? flickable.horizontalCenter : undefined
    y: flickable ? flickable.y + 8 : 0
    z: 5
    width: 40
    height: 40
    running: visible
    visible: _waiting || (flickable !== null && flickable.dragging && flickable.verticalOvershoot < -16)

    Connections {
        target: pull.flickable
        function onVerticalOvershootChanged() {
            if (pull.flickable.dragging && pull.flickable.verticalOvershoot < -pull.threshold)
                pull._armed = true
        }
        function onDraggingChanged() {
            if (pull.flickable.dragging || !pull._armed)
                return
            pull._armed = false
            pull._waiting = true
            pull.refresh()
            // A refresh refused at once (already busy) leaves nothing to wait for.
            Qt.callLater(() => { if (!pull.loading) pull._waiting = false })
        }
    }
    onLoadingChanged: if (!loading) _waiting = false
}
