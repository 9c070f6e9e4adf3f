import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quelmar

// A month calendar in Thai: a tap on a day inside [firstDate, lastDate] picks it; closing
// without a tap picks nothing.
Dialog {
    id: picker
    PopupGuard { popup: picker }
    property date initialDate: new Date()
    property date firstDate: new Date(2020, 0, 1)
    property date lastDate: new Date()
    signal picked(date day)
    signal dismissed()

    property int shownMonth: initialDate.getMonth()
    property int shownYear: initialDate.getFullYear()

    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(360, parent ? parent.width - 32 : 360)
    padding: 16
    background: Rectangle { radius: 16; color: "white" }
    onAboutToShow: {
        shownMonth = initialDate.getMonth()
        shownYear = initialDate.getFullYear()
    }
    onRejected: dismissed()

    function dayValue(d) { return new Date(d.getFullYear(), d.getMonth(), d.getDate()).getTime() }
    function step(months) {
        const next = new Date(shownYear, shownMonth + months, 1)
        shownMonth = next.getMonth()
        shownYear = next.getFullYear()
    }

    contentItem: ColumnLayout {
        spacing: 8
        RowLayout {
            Layout.fillWidth: true
            ToolButton {
                objectName: "previousMonth"
                enabled: new Date(picker.shownYear, picker.shownMonth, 1) > picker.firstDate
                contentItem: MaterialIcon { name: "chevron_left"; color: AppTokens.ink }
                onClicked: picker.step(-1)
            }
            Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: grid.locale.standaloneMonthName(picker.shownMonth) + " " + picker.shownYear
                font: AppTokens.titleMd
                color: AppTokens.ink
            }
            ToolButton {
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
            delegate: Text {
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
                Text {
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
        Button {
            objectName: "cancelDate"
            Layout.alignment: Qt.AlignRight
            flat: true
            text: "ยกเลิก"
            onClicked: picker.reject()
        }
    }
}
