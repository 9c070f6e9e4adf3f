import QtQuick
import QtQuick.Controls
import Quelmar

// Pull-to-refresh for a Flickable: a drag past its top by more than `threshold` asks for a
// refresh on release. F5 and Ctrl+R ask the same while the flickable shows on the page in front
// (a page behind is hidden; a dialog takes every key), and so does the wheel turned a notch up
// past the top, which the flickable leaves to what lies under it. The spinner shows from the
// request until `loading` turns false again.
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

    function ask() {
        _waiting = true
        refresh()
        // A refresh refused at once (already busy) leaves nothing to wait for.
        Qt.callLater(() => { if (!pull.loading) pull._waiting = false })
    }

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
            pull.ask()
        }
        function onContentYChanged() { wheelPull.turned = 0 }
    }
    onLoadingChanged: {
        if (loading)
            return
        _waiting = false
        // A quick answer comes while the view still springs back from the pull: it goes back at
        // once, since a pull begun on a view still held past the threshold is taken as a press
        // that only stops its motion, and would load nothing.
        if (flickable && !flickable.dragging && flickable.verticalOvershoot < 0) {
            flickable.cancelFlick()
            flickable.contentY = flickable.originY - flickable.topMargin
        }
    }

    Shortcut {
        sequences: ["F5", "Ctrl+R"]
        enabled: pull.flickable !== null && pull.flickable.visible && !pull.loading
                 && AppContext.navigator !== null && AppContext.navigator.openOverlays === 0
        onActivated: pull.ask()
    }

    // Under the flickable: it gets the notches the flickable did not take.
    Item {
        parent: pull.flickable ? pull.flickable.parent : null
        x: pull.flickable ? pull.flickable.x : 0
        y: pull.flickable ? pull.flickable.y : 0
        width: pull.flickable ? pull.flickable.width : 0
        height: pull.flickable ? pull.flickable.height : 0
        z: pull.flickable ? pull.flickable.z - 1 : 0
        WheelHandler {
            id: wheelPull
            // The angle turned up while the flickable stays at its top (120 a notch).
            property int turned: 0
            target: null
            onWheel: (event) => {
                if (!pull.flickable || !pull.flickable.atYBeginning || event.angleDelta.y <= 0 || pull.loading)
                    return
                turned += event.angleDelta.y
                if (turned < 120)
                    return
                turned = 0
                pull.ask()
            }
        }
    }
}
