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
        // The title at the left, the total at the right. Placed by bindings, not by a layout: the
        // total shows only once the months are in, often while the card itself is hidden, and a
        // layout that arranged the row without it may leave it where it started, over the title.
        Item {
            id: header
            Layout.fillWidth: true
            implicitHeight: Math.max(title.height + subtitle.height, totalShown ? caption.height + figure.height : 0)
            readonly property bool totalShown: card.admin && card.hasData
            readonly property real totalWidth: totalShown ? Math.max(caption.implicitWidth, figure.implicitWidth) : 0
            readonly property real titleWidth: Math.max(0, width - (totalShown ? totalWidth + 12 : 0))

            AppText {
                id: title
                objectName: "chartTitle"
                width: header.titleWidth
                text: "ยอดขาย"
                font: AppTokens.titleMd
                color: AppTokens.ink
                elide: Text.ElideRight
            }
            AppText {
                id: subtitle
                objectName: "chartSubtitle"
                y: title.height
                width: header.titleWidth
                text: "สรุปยอดขายย้อนหลัง"
                font: AppTokens.caption
                color: AppTokens.muted
                elide: Text.ElideRight
            }
            AppText {
                id: caption
                objectName: "salesTotalCaption"
                visible: header.totalShown
                x: header.width - width
                text: "ยอดรวม"
                font: AppTokens.caption
                color: AppTokens.muted
            }
            AppText {
                id: figure
                objectName: "salesTotal"
                visible: header.totalShown
                x: header.width - width
                y: caption.height
                text: SafeNumberFormat.safe(chart.total, "#,##0")
                font: AppTokens.titleMd
                color: AppTokens.ink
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
