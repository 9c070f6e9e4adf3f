import QtQuick
import QtQuick.Controls
import Quelmar

// A round − or + button beside a scanning page's quantity field. A tap never takes the keyboard
// focus (Tab does): the window takes the focus from a text field on any tap outside it, so the button
// hands it back, with the field's selection, before it steps. A step that changes nothing
// (− at 1) leaves the field as it was, and the next typed quantity still goes there.
KeyButton {
    id: button
    property string iconName
    property int iconSize: 24
    signal stepped()

    property Item _keptFocus: null
    property int _keptStart: 0
    property int _keptEnd: 0
    property int _keptCursor: 0

    focusPolicy: Qt.TabFocus
    ringRadius: width / 2
    implicitWidth: 44
    implicitHeight: 44
    background: Rectangle {
        radius: width / 2
        color: button.down ? AppTokens.page : "white"
        border.width: 1
        border.color: AppTokens.border
    }
    contentItem: Item {
        MaterialIcon { anchors.centerIn: parent; name: button.iconName; size: button.iconSize; color: AppTokens.ink }
    }

    onPressed: {
        _keptFocus = Window.activeFocusItem
        if (_keptFocus && _keptFocus.selectionStart !== undefined) {
            _keptStart = _keptFocus.selectionStart
            _keptEnd = _keptFocus.selectionEnd
            _keptCursor = _keptFocus.cursorPosition
        }
    }
    onClicked: {
        const field = _keptFocus
        _keptFocus = null
        if (field && !field.activeFocus) {
            field.forceActiveFocus()
            if (field.select !== undefined && _keptStart !== _keptEnd) {
                if (_keptCursor === _keptStart)
                    field.select(_keptEnd, _keptStart)
                else
                    field.select(_keptStart, _keptEnd)
            }
        }
        stepped()
    }
}
