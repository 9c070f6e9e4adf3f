// The keyboard focus ring on a button and on a list card, as Tab leaves it (the dialog button's
// is in scene_dialogs.cpp).
#include "scene_registry.h"

#include <QQuickItem>

namespace quelmar {
namespace {

const QByteArray pieces = R"(
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quelmar
Rectangle {
    color: AppTokens.page
    property string focused
    function focusPiece() {
        const piece = focused === "card" ? cardStop : button
        piece.forceActiveFocus(Qt.TabFocusReason)
    }
    ColumnLayout {
        x: 16; y: 24; width: parent.width - 32
        spacing: 16
        BarcodeScanField { Layout.fillWidth: true; hintText: "สแกนหรือพิมพ์บาร์โค้ด" }
        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            ScanActionButton { id: button; label: "เพิ่มลงออเดอร์" }
            ScanActionButton { iconName: "search"; iconSize: 22 }
            ScanActionButton { iconName: "photo_camera"; iconSize: 22 }
        }
        AutoAddOnePill { on: true }
        CleanListCard {
            id: card
            Layout.fillWidth: true
            accent: AppTokens.success
            action: function() {}
            CleanCardHeader { title: "น้ำดื่ม 600 มล."; subtitle: "8850001234567"; figure: "1,250"; unit: "ขวด" }
        }
        CleanListCard {
            Layout.fillWidth: true
            accent: AppTokens.warning
            action: function() {}
            CleanCardHeader { title: "กาแฟ 3in1"; subtitle: "8850009876543"; figure: "3"; unit: "ซอง" }
        }
        CustomButton { Layout.fillWidth: true; text: "บันทึก" }
    }
    // The card's keyboard stop.
    readonly property Item cardStop: {
        for (let i = 0; i < card.children.length; ++i) {
            const surface = card.children[i]
            for (let j = 0; j < surface.children.length; ++j) {
                const inner = surface.children[j]
                for (let k = 0; k < inner.children.length; ++k)
                    if (inner.children[k].focusStop === true)
                        return inner.children[k]
            }
        }
        return null
    }
}
)";

void focusAfterOpening(QQuickItem *root)
{
    QMetaObject::invokeMethod(root, "focusPiece");
}

const RegisterScene onButton(Scene{QStringLiteral("focus_ring_button"), QSize(420, 640), pieces,
                                   {}, focusAfterOpening, 500});

const RegisterScene onCard(Scene{QStringLiteral("focus_ring_card"), QSize(420, 640), pieces,
                                 {}, [](QQuickItem *root) {
                                     root->setProperty("focused", QStringLiteral("card"));
                                     focusAfterOpening(root);
                                 }, 500});

} // namespace
} // namespace quelmar
