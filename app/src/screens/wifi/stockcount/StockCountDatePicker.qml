import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quelmar

// A month calendar in Thai: a tap on a day inside [firstDate, lastDate] picks it; closing
// without a tap picks nothing. From the keyboard the arrow keys move the marked day (a day
// sideways, a week up and down, a month with Page Up and Page Down) and Enter picks it.
Dialog {
    id: picker
    // The calendar takes the keys once open; closing gives the focus back to what opened it.
    PopupGuard { popup: picker; initialFocus: grid }
    property date initialDate: new Date()
    property date firstDate: new Date(2020, 0, 1)
    property date lastDate: new Date()
    signal picked(date day)
    signal dismissed()

    property int shownMonth: initialDate.getMonth()
    property int shownYear: initialDate.getFullYear()
    // The day the keyboard is on.
    property date cursorDate: initialDate

    modal: true
    focus: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(360, parent ? parent.width - 32 : 360)
    padding: 16
    background: Rectangle { radius: 16; color: "white" }
    onAboutToShow: {
        shownMonth = initialDate.getMonth()
        shownYear = initialDate.getFullYear()
        cursorDate = clamped(initialDate)
    }
    onRejected: dismissed()

    function dayValue(d) { return new Date(d.getFullYear(), d.getMonth(), d.getDate()).getTime() }
    function clamped(d) {
        const day = dayValue(d)
        if (day < dayValue(firstDate))
            return new Date(firstDate.getFullYear(), firstDate.getMonth(), firstDate.getDate())
        if (day > dayValue(lastDate))
            return new Date(lastDate.getFullYear(), lastDate.getMonth(), lastDate.getDate())
        return new Date(d.getFullYear(), d.getMonth(), d.getDate())
    }
    function moveCursor(days, months) {
        const next = clamped(new Date(cursorDate.getFullYear(), cursorDate.getMonth() + months, cursorDate.getDate() + days))
        cursorDate = next
        shownMonth = next.getMonth()
        shownYear = next.getFullYear()
    }
    function step(months) {
        const next = new Date(shownYear, shownMonth + months, 1)
        shownMonth = next.getMonth()
        shownYear = next.getFullYear()
    }

    contentItem: ColumnLayout {
        spacing: 8
        RowLayout {
            Layout.fillWidth: true
            KeyToolButton {
                objectName: "previousMonth"
                enabled: new Date(picker.shownYear, picker.shownMonth, 1) > picker.firstDate
                contentItem: MaterialIcon { name: "chevron_left"; color: AppTokens.ink }
                onClicked: picker.step(-1)
            }
            AppText {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: grid.locale.standaloneMonthName(picker.shownMonth) + " " + picker.shownYear
                font: AppTokens.titleMd
                color: AppTokens.ink
            }
            KeyToolButton {
                objectName: "nextMonth"
                enabled: new Date(picker.shownYear, picker.shownMonth + 1, 1) <= picker.lastDate
                contentItem: MaterialIcon { name: "chevron_right"; color: AppTokens.ink }
                onClicked: picker.step(1)
            }
        }
        DayOfWeekRow {
            Layout.fillWidth: true
            Layout.preferredHeight: 24
            locale: grid.locale
            delegate: AppText {
                required property string shortName
                horizontalAlignment: Text.AlignHCenter
                text: shortName
                font: AppTokens.caption
                color: AppTokens.muted
            }
        }
        MonthGrid {
            id: grid
            Layout.fillWidth: true
            Layout.preferredHeight: 6 * 40
            locale: Qt.locale("th_TH")
            month: picker.shownMonth
            year: picker.shownYear
            focus: true
            activeFocusOnTab: true
            Keys.onLeftPressed: picker.moveCursor(-1, 0)
            Keys.onRightPressed: picker.moveCursor(1, 0)
            Keys.onUpPressed: picker.moveCursor(-7, 0)
            Keys.onDownPressed: picker.moveCursor(7, 0)
            Keys.onPressed: (event) => {
                if (event.key === Qt.Key_PageUp || event.key === Qt.Key_PageDown) {
                    picker.moveCursor(0, event.key === Qt.Key_PageUp ? -1 : 1)
                    event.accepted = true
                } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
                    if (!event.isAutoRepeat)
                        picker.picked(picker.cursorDate)
                    event.accepted = true
                }
            }
            delegate: Rectangle {
                id: cell
                required property var model
                objectName: model.month === grid.month ? "day" + model.day : ""
                readonly property bool pickable: model.month === grid.month
                    && picker.dayValue(model.date) >= picker.dayValue(picker.firstDate)
                    && picker.dayValue(model.date) <= picker.dayValue(picker.lastDate)
                readonly property bool chosen: picker.dayValue(model.date) === picker.dayValue(picker.initialDate)
                implicitHeight: 36
                radius: 18
                color: chosen && model.month === grid.month ? AppTokens.lime : "transparent"
                FocusRing {
                    anchors.margins: 0
                    targetRadius: 0
                    radius: cell.radius
                    shown: grid.activeFocus && cell.model.month === grid.month
                           && picker.dayValue(cell.model.date) === picker.dayValue(picker.cursorDate)
                }
                AppText {
                    anchors.centerIn: parent
                    text: cell.model.day
                    font: AppTokens.body
                    color: cell.pickable ? AppTokens.ink : AppTokens.border
                }
            }
            onClicked: (day) => {
                if (picker.dayValue(day) < picker.dayValue(picker.firstDate)
                        || picker.dayValue(day) > picker.dayValue(picker.lastDate))
                    return
                picker.picked(day)
            }
        }
        KeyTextButton {
            objectName: "cancelDate"
            Layout.alignment: Qt.AlignRight
            flat: true
            text: "ยกเลิก"
            onClicked: picker.reject()
        }
    }
}
