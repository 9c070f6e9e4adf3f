import QtQuick
import QtQuick.Layouts
import Quelmar

// The dashboard's sales card: the months' sales as a line with their total, for the
// administrator only; anybody else sees a notice.
ShadowedCard {
    id: card
    objectName: "stockChart"
    // Maps of "month" and "sales", as the dashboard providers hold them.
    property var months: []
    property bool admin: false
    readonly property bool hasData: months.length > 0

    implicitHeight: column.implicitHeight + 40

    ColumnLayout {
        id: column
        x: 20
        y: 20
        width: card.width - 40
        spacing: 12
        RowLayout {
            Layout.fillWidth: true
            ColumnLayout {
                Layout.fillWidth: true
                Layout.preferredWidth: 10
                spacing: 0
                AppText { Layout.fillWidth: true; text: "ยอดขาย"; font: AppTokens.titleMd; color: AppTokens.ink }
                AppText { Layout.fillWidth: true; text: "สรุปยอดขายย้อนหลัง"; font: AppTokens.caption; color: AppTokens.muted }
            }
            ColumnLayout {
                visible: card.admin && card.hasData
                Layout.fillWidth: false
                spacing: 0
                AppText {
                    Layout.alignment: Qt.AlignRight
                    text: "ยอดรวม"
                    font: AppTokens.caption
                    color: AppTokens.muted
                }
                AppText {
                    objectName: "salesTotal"
                    Layout.alignment: Qt.AlignRight
                    text: SafeNumberFormat.safe(chart.total, "#,##0")
                    font: AppTokens.titleMd
                    color: AppTokens.ink
                }
            }
        }
        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: 240

            AppText {
                objectName: "chartNotice"
                anchors.centerIn: parent
                visible: !card.admin || !card.hasData
                text: !card.admin ? "ข้อมูลยอดขาย (เฉพาะสิทธิ Admin)" : "ยังไม่มีข้อมูลยอดขาย"
                font: AppTokens.caption
                color: AppTokens.muted
            }
            SalesChart {
                id: chart
                objectName: "salesChart"
                anchors.fill: parent
                visible: card.admin && card.hasData
                months: card.months
                mobileWindow: Responsive.isMobile(card.Window.width)
            }
            // The touched or hovered month's figure.
            MouseArea {
                id: touch
                anchors.fill: chart
                visible: chart.visible
                hoverEnabled: true
                property int index: -1
                onPositionChanged: (mouse) => index = chart.indexAt(mouse.x)
                onPressed: (mouse) => index = chart.indexAt(mouse.x)
                onExited: index = -1
            }
            Rectangle {
                objectName: "chartTooltip"
                visible: chart.visible && touch.index >= 0
                readonly property point at: chart.pointAt(touch.index)
                x: Math.max(0, Math.min(chart.width - width, at.x - width / 2))
                y: Math.max(0, at.y - height - 10)
                width: tip.implicitWidth + 16
                height: tip.implicitHeight + 8
                radius: 6
                color: AppTokens.ink
                AppText {
                    id: tip
                    anchors.centerIn: parent
                    text: SafeNumberFormat.safe(chart.salesAt(touch.index), "#,##0")
                    font.family: AppTokens.fontFamily
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                    color: "white"
                    horizontalAlignment: Text.AlignHCenter
                }
            }
        }
    }
}
