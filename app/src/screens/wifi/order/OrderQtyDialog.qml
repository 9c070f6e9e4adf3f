import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quelmar

// The quantity of one cart line, typed. Closes with the field's text and whether it was
// confirmed ("ตกลง" or Enter); any other way of closing is a cancel.
Dialog {
    id: dialog
    objectName: "orderQtyDialog"
    property string label
    // The line's description, as the PC program names the item. Not the Dialog's own `title`:
    // the style's header would read it as markup even under a header of our own.
    property string heading
    property alias text: field.text
    property bool _confirmed: false
    signal finished(string text, bool confirmed)

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(360, parent ? parent.width - 32 : 360)
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    PopupGuard { popup: dialog }

    header: AppText {
        objectName: "qtyDialogTitle"
        visible: dialog.heading !== ""
        padding: 24
        bottomPadding: 0
        text: dialog.heading
        font: AppTokens.titleMd
        color: AppTokens.ink
        elide: Text.ElideRight
    }

    background: Rectangle {
        color: "white"
        radius: AppTokens.borderRadius
    }

    function confirm() {
        _confirmed = true
        close()
    }

    onAboutToShow: _confirmed = false
    onOpened: {
        field.forceActiveFocus()
        field.selectAll()
    }
    onClosed: finished(field.text, _confirmed)

    contentItem: ColumnLayout {
        spacing: 4
        AppText {
            objectName: "qtyFieldLabel"
            text: dialog.label
            font: AppTokens.caption
            color: AppTokens.muted
        }
        AppTextField {
            id: field
            objectName: "qtyDialogField"
            Layout.fillWidth: true
            font: AppTokens.body
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            onAccepted: dialog.confirm()
            FigureKeys {}
        }
    }

    footer: DialogButtonBox {
        background: null
        KeyTextButton {
            objectName: "qtyCancelButton"
            text: "ยกเลิก"
            flat: true
            onClicked: dialog.close()
        }
        KeyTextButton {
            objectName: "qtyOkButton"
            text: "ตกลง"
            flat: true
            onClicked: dialog.confirm()
        }
    }
}
