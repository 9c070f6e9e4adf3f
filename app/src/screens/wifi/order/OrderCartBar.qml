import QtQuick
import QtQuick.Layouts
import Quelmar

// The running cart under the order scan screen: its lines and total; a tap opens the cart.
Rectangle {
    id: bar
    objectName: "cartBar"
    property WifiOrderScanScreenState orderState
    implicitHeight: 56
    radius: 14
    color: AppTokens.ink
    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 12
        spacing: 10
        MaterialIcon { name: bar.orderState.kind.icon; outlined: true; size: 22; color: AppTokens.lime }
        AppText {
            objectName: "cartLineText"
            Layout.fillWidth: true
            Layout.preferredWidth: 40
            text: bar.orderState.cartLineText
            font.family: AppTokens.fontFamily
            font.pixelSize: 14
            font.weight: Font.Bold
            color: "white"
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        AppText {
            objectName: "cartSummary"
            visible: bar.orderState.hasLines
            text: bar.orderState.cartSummary
            font.family: AppTokens.fontFamily
            font.pixelSize: 18
            font.weight: Font.Bold
            color: AppTokens.lime
        }
        Rectangle {
            visible: bar.orderState.hasLines
            implicitWidth: viewRow.implicitWidth + 20
            implicitHeight: 30
            radius: 15
            color: AppTokens.lime
            RowLayout {
                id: viewRow
                anchors.centerIn: parent
                spacing: 2
                AppText { text: "ดูออเดอร์"; font: AppTokens.caption; color: AppTokens.inkOnLime }
                MaterialIcon { name: "chevron_right"; size: 16; color: AppTokens.inkOnLime }
            }
        }
    }
    TapHandler { onTapped: bar.orderState.openCart() }
    FocusStop {
        radius: bar.radius
        onActivated: bar.orderState.openCart()
    }
}
