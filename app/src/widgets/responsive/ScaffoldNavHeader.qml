import QtQuick
import QtQuick.Layouts
import Quelmar

// The header of the sidebar and of the overflow sheet: the company, the warehouse, the user.
RowLayout {
    id: header
    objectName: "navHeader"
    property string companyName
    property string warehouseName
    property string userLine
    spacing: 12

    Rectangle {
        Layout.preferredWidth: 44
        Layout.preferredHeight: 44
        radius: 12
        color: Qt.rgba(AppTokens.ink.r, AppTokens.ink.g, AppTokens.ink.b, 0.12)
        MaterialIcon {
            anchors.centerIn: parent
            name: "business"
            color: AppTokens.ink
        }
    }
    ColumnLayout {
        Layout.fillWidth: true
        Layout.preferredWidth: 10
        spacing: 2
        AppText {
            objectName: "navHeaderCompany"
            Layout.fillWidth: true
            text: header.companyName !== "" ? header.companyName : "ชื่อบริษัท"
            font: AppTokens.titleMd
            color: AppTokens.ink
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        AppText {
            objectName: "navHeaderWarehouse"
            Layout.fillWidth: true
            visible: header.warehouseName !== ""
            text: header.warehouseName
            font: AppTokens.caption
            color: AppTokens.muted
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        AppText {
            objectName: "navHeaderUser"
            Layout.fillWidth: true
            visible: header.userLine !== ""
            text: header.userLine
            font: AppTokens.caption
            color: AppTokens.muted
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
}
