import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quelmar

// A month calendar in Thai: a tap on a day inside [firstDate, lastDate] picks it; closing
// without a tap picks nothing. From the keyboard the arrow keys move the marked day (a day
// sideways, a week up and down, a month with Page Up and Page Down) and Enter picks it.
//
// Its dates are calendar days in the form Qt hands a QDate to JavaScript, and MonthGrid its
// days: the start of the day in UTC. They are read and made with the UTC functions only, never
// the local ones, so no time zone moves a day; a picked day goes back in the same form, which
// C++ reads as the same QDate.
Dialog {
    id: picker
    // The calendar takes the keys once open; closing gives the focus back to what opened it.
    PopupGuard { popup: picker; initialFocus: grid }
    property date initialDate: today()
    property date firstDate: day(2020, 0, 1)
    property date lastDate: today()
    signal picked(date day)
    signal dismissed()

    property int shownMonth: initialDate.getUTCMonth()
    property int shownYear: initialDate.getUTCFullYear()
    // The day the keyboard is on.
    property date cursorDate: initialDate

    modal: true
    focus: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(360, parent ? parent.width - 32 : 360)
    padding: 16
    background: Rectangle { radius: 16; color: "white" }
    onAboutToShow: {
        shownMonth = initialDate.getUTCMonth()
        shownYear = initialDate.getUTCFullYear()
        cursorDate = clamped(initialDate)
    }
    onRejected: dismissed()

    // The day of a month (0 for January) as a date; days past the month's end run on into the next.
    function day(year, month, dayOfMonth) { return new Date(Date.UTC(year, month, dayOfMonth)) }
    // The calendar day of a date of this picker, as a number that orders days.
    function dayValue(d) { return Date.UTC(d.getUTCFullYear(), d.getUTCMonth(), d.getUTCDate()) }
    // Today in the PC's own time zone: the one reading in local time, of the present moment.
    function today() {
        const now = new Date()
        return day(now.getFullYear(), now.getMonth(), now.getDate())
    }
    function clamped(d) {
        const value = dayValue(d)
        if (value < dayValue(firstDate))
            return new Date(dayValue(firstDate))
        if (value > dayValue(lastDate))
            return new Date(dayValue(lastDate))
        return new Date(value)
    }
    function moveCursor(days, months) {
        const year = cursorDate.getUTCFullYear()
        const month = cursorDate.getUTCMonth() + months
        // A month on from the 31st is that month's last day, not a day of the month after it.
        const monthLength = new Date(Date.UTC(year, month + 1, 0)).getUTCDate()
        const next = clamped(day(year, month, Math.min(cursorDate.getUTCDate(), monthLength) + days))
        cursorDate = next
        shownMonth = next.getUTCMonth()
        shownYear = next.getUTCFullYear()
    }
    function step(months) {
        const next = day(shownYear, shownMonth + months, 1)
        shownMonth = next.getUTCMonth()
        shownYear = next.getUTCFullYear()
    }

    contentItem: ColumnLayout {
        spacing: 8
        RowLayout {
            Layout.fillWidth: true
            KeyToolButton {
                objectName: "previousMonth"
                enabled: Date.UTC(picker.shownYear, picker.shownMonth, 1) > picker.dayValue(picker.firstDate)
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
                enabled: Date.UTC(picker.shownYear, picker.shownMonth + 1, 1) <= picker.dayValue(picker.lastDate)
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
