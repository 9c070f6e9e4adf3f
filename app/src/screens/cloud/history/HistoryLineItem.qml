import QtQuick
import QtQuick.Layouts
import Quelmar

// A received or issued line: item, quantity and unit; value chips (when shown), date and partner.
CleanListCard {
    id: card
    objectName: "historyLineItem"

    required property string title
    required property string subtitle
    required property string figure
    required property string unit
    required property string valueText
    required property string unitPriceText
    required property string dateText
    required property string partnerText
    property bool showValues: true
    property string partnerIcon

    accent: AppTokens.ink
    action: () => {}

    ColumnLayout {
        spacing: 10
        CleanCardHeader {
            Layout.fillWidth: true
            title: card.title
            subtitle: card.subtitle
            figure: card.figure
            unit: card.unit
        }
        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: AppTokens.border }
        Flow {
            Layout.fillWidth: true
            spacing: 8
            MetaChip { objectName: "valueChip"; visible: card.showValues; icon: "payments"; text: card.valueText }
            MetaChip { objectName: "unitPriceChip"; visible: card.showValues; icon: "sell"; text: card.unitPriceText }
            MetaChip { objectName: "dateChip"; visible: card.dateText !== ""; icon: "calendar_today"; text: card.dateText }
            MetaChip { objectName: "partnerChip"; visible: card.partnerText !== ""; icon: card.partnerIcon; text: card.partnerText }
        }
    }
}
