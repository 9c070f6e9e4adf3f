import QtQuick
import Quelmar

// Content chosen by the width this view is given (not the window's): the builder reads
// `screenType` ("mobile", "tablet" or "desktop") and is built again when it changes.
Item {
    id: root

    property Component builder
    readonly property string screenType: ResponsiveHelper.of(width)

    implicitWidth: loader.implicitWidth
    implicitHeight: loader.implicitHeight

    Loader {
        id: loader
        anchors.fill: parent
        sourceComponent: null
    }

    onScreenTypeChanged: rebuild()
    onBuilderChanged: rebuild()
    Component.onCompleted: rebuild()

    function rebuild() {
        loader.sourceComponent = null
        loader.sourceComponent = root.builder
    }
}
