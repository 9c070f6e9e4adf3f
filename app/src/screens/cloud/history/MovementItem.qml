import QtQuick
import QtQuick.Layouts
import Quelmar

// One stock movement: the signed quantity in green or red, the balance after it, the operation
// and the date.
CleanListCard {
    id: card
    objectName: "movementItem"

    required property string title
    required property string subtitle
    required property string figure
    required property color signColor
    required property string balanceText
    required property string operation
    required property string dateText

    accent: signColor
    action: () => {}

    ColumnLayout {
        spacing: 10
        CleanCardHeader {
            Layout.fillWidth: true
            title: card.title
            subtitle: card.subtitle
            figure: card.figure
            figureColor: card.signColor
            unit: card.balanceText
        }
        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: AppTokens.border }
        Flow {
            Layout.fillWidth: true
            spacing: 8
            StatusBadge {
                objectName: "operationBadge"
                width: Math.min(implicitWidth, parent.width) // a long operation name is cut, not run past the card
                visible: card.operation !== ""
                color: card.signColor
                text: card.operation
            }
            MetaChip { objectName: "dateChip"; visible: card.dateText !== ""; icon: "calendar_today"; text: card.dateText }
        }
    }
}
