// The keyboard focus ring on a button and on a list card, as Tab leaves it (the dialog button's
// is in scene_dialogs.cpp).
#include "scene_registry.h"

#include "fake_shop_pc.h"
#include "test_app.h"
#include "wifi_sign_in.h"

#include <QQuickItem>

namespace quelmar {
namespace {

// The list named @p list takes the focus as Tab gives it, on its row @p row.
void focusRow(QQuickItem *root, const char *list, int row)
{
    // Sets the current row before taking the focus, with the Tab reason, so the ring is drawn on
    // that row as if Tab had reached it. If no list with that name is found, nothing is focused.
    if (auto *view = root->findChild<QQuickItem *>(QLatin1String(list))) {
        view->setProperty("currentIndex", row);
        view->forceActiveFocus(Qt::TabFocusReason);
    }
}

// The maximum is always 100. For example, quantity 8 against a minimum of 24 makes a below-minimum
// row.
Json stockRow(const char *code, const char *name, double qty, double min)
{
    return Json{{"WhouseCode", "01"}, {"WhouseName", "หน้าร้าน"}, {"ItemCode", code}, {"ItemDescription1", name},
                {"UnitName", "แพ็ค"}, {"OnhandQty", qty}, {"MinStock", min}, {"MaxStock", 100}};
}

// diffQty = counted − onhand; for example, 1248 − 1250 = −2. The counted date is an empty string
// for a line not yet counted.
Json countItem(const char *code, const char *name, double counted, double onhand, bool isCounted)
{
    return Json{{"itemCode", code}, {"itemDescription1", name}, {"countedQty", counted}, {"onhandQty", onhand},
                {"diffQty", counted - onhand}, {"countedDate", isCounted ? "2026-12-01 10:00:00" : ""}};
}

// A PC program with a few stock rows and count lines, for the list cards.
FakeShopPc &listPc()
{
    // Started once and kept for the run, like the cloud servers. Both list scenes read from it.
    static FakeShopPc *server = [] {
        auto *s = new FakeShopPc;
        s->listenLocal();
        s->reply(QStringLiteral("getStockBalanceSummary"),
                 FakeReply::ok(Json::array({stockRow("8850999320014", "น้ำดื่มตราช้าง 600 มล.", 1250, 24),
                                            stockRow("8851234000017", "กาแฟกระป๋อง เอสเปรสโซ่", 8, 24),
                                            stockRow("8850003000048", "โซดา 325 มล.", 36, 0)})));
        s->reply(QStringLiteral("stockCountGetItemByLocation"),
                 FakeReply::ok(Json::array({countItem("8850999320014", "น้ำดื่มตราช้าง 600 มล.", 1248, 1250, true),
                                            countItem("8851234000017", "กาแฟกระป๋อง เอสเปรสโซ่", 0, 8, false),
                                            countItem("8850003000048", "โซดา 325 มล.", 36, 36, true)})));
        return s;
    }();
    return *server;
}

// Each scene points the app at the PC fake and focuses row 1, the second card of the named list.
Scene listScene(const QString &name, const QByteArray &qml, const char *list)
{
    Scene scene;
    scene.name = name;
    scene.size = QSize(420, 640);
    scene.qml = QByteArrayLiteral("import Quelmar\n") + qml;
    scene.prepare = [](TestApp &run) { useShopPc(run, listPc().baseUrl()); };
    scene.act = [list](QQuickItem *root) { focusRow(root, list, 1); };
    scene.settleMs = 700;
    return scene;
}

// The current card of each keyboard list, with its ring over the card.
const RegisterScene stockCard(listScene(QStringLiteral("focus_ring_wifi_stock_card"), "WifiStockBalanceScreen {}\n", "stockList"));
// The QML passes in the order and location as JavaScript objects, so the count list has a location
// to load.
const RegisterScene countCard(listScene(QStringLiteral("focus_ring_count_item_card"),
                                        "WifiStockCountItemListScreen { order: ({orderNumber: \"SC1\", warehouseCode: \"01\"}); "
                                        "location: ({locationCode: \"A1-01\", locationName: \"ชั้น A1 ช่อง 1\"}) }\n",
                                        "countList"));

// focusPiece gives the focus to the card's stop when focused is "card", and to the first action
// button otherwise. cardStop searches three levels of the first card's children for the first item
// whose focusStop is true, and is null if there is none.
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
    // Calls the QML function by name on the root item.
    QMetaObject::invokeMethod(root, "focusPiece");
}

const RegisterScene onButton(Scene{QStringLiteral("focus_ring_button"), QSize(420, 640), pieces,
                                   {}, focusAfterOpening, 500});

const RegisterScene onCard(Scene{QStringLiteral("focus_ring_card"), QSize(420, 640), pieces,
                                 {}, [](QQuickItem *root) {
                                     // The property must be set before focusPiece runs, because
                                     // that function reads it to pick the card.
                                     root->setProperty("focused", QStringLiteral("card"));
                                     focusAfterOpening(root);
                                 }, 500});

} // namespace
} // namespace quelmar
