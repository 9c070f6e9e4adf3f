// The order scan and cart screens of both kinds with a sample shop on loopback: empty, a
// product shown, a receipt's location, lines in the cart, busy, and each dialog they open;
// every scene at 1280 × 800 and at a narrow window.
#include "scene_registry.h"

#include "core/barcode/barcode_settings.h"
#include "fake_shop_pc.h"
#include "providers/app_state.h"
#include "providers/wifi/order_cart_provider.h"
#include "sample_order_shop.h"
#include "screens/wifi/order/order_screen_common.h"
#include "screens/wifi/order/wifi_order_cart_screen_state.h"
#include "screens/wifi/order/wifi_order_scan_screen_state.h"
#include "test_app.h"
#include "wifi_sign_in.h"

#include <QDeadlineTimer>
#include <QQuickItem>

#include <memory>

namespace quelmar {
namespace {

// Started once and shared by every scene. It sets no replies itself; each openShop hands it to a
// new SampleOrderShop.
FakeShopPc &pc()
{
    static FakeShopPc *server = [] {
        auto *s = new FakeShopPc;
        s->listenLocal();
        return s;
    }();
    return *server;
}

/** A fresh sample shop for each scene; @p slowOp answers only after a long while. */
void openShop(TestApp &run, const QString &slowOp = {})
{
    // Static so the shop stays alive after prepare returns. Each call builds the new shop first,
    // and the assignment then destroys the previous one.
    static std::unique_ptr<SampleOrderShop> shop;
    // Reset on every open, so scanAutoAdd's true, which is set after openShop, holds only for that
    // scene.
    BarcodeSettings::autoAddOneQty = false;
    shop = std::make_unique<SampleOrderShop>(pc());
    // Set after the shop is created; scanBusy passes getProductsByBarcode and cartSending passes
    // pendingOrderCreate.
    if (!slowOp.isEmpty())
        pc().reply(slowOp, FakeReply::noAnswer());
    useShopPc(run, pc().baseUrl());
    // The page is the one shown, so its answers are drawn.
    run.navigator().push(QStringLiteral("WifiOrderScanScreen"));
}

// Builds a cart product from the sample shop's data for a code, so cart lines use the same product
// fields the shop serves.
WifiProductModel productOf(const char *code)
{
    return WifiProductModel::fromJson(SampleOrderShop::productOf(QString::fromLatin1(code)));
}

// Fills the SALE cart with a customer at price sequence 3, three lines and a remark; line C003 has
// no location and a fractional quantity of 1.5.
void fillSale(TestApp &run)
{
    // orderCart gives a separate cart for each document kind, so SALE and RECEIVE are filled
    // independently.
    OrderCartNotifier &cart = *run.context().state().orderCart(QStringLiteral("SALE"));
    WifiCustomerModel customer;
    customer.customerCode = QStringLiteral("C001");
    customer.customerName = QStringLiteral("ร้านป้าแดง");
    customer.priceSeq = 3;
    cart.setCustomer(customer);
    cart.addProduct(productOf("A001"), QStringLiteral("C"), QStringLiteral("ชั้น C"), 12);
    cart.addProduct(productOf("B002"), QStringLiteral("B"), QStringLiteral("ชั้น B"), 2);
    cart.addProduct(productOf("C003"), std::nullopt, std::nullopt, 1.5);
    cart.setRemark(QStringLiteral("ส่งก่อนเที่ยง"));
}

// Fills the RECEIVE cart; B002 has no location, which is the one line the missingLocationAlert
// message counts.
void fillReceipt(TestApp &run)
{
    OrderCartNotifier &cart = *run.context().state().orderCart(QStringLiteral("RECEIVE"));
    cart.addProduct(productOf("A001"), QStringLiteral("R-01"), QStringLiteral("ชั้นรับ 1"), 24);
    cart.addProduct(productOf("B002"), std::nullopt, std::nullopt, 6);
}

// Emits one QML object line with no import. For example, page("WifiOrderScanScreen", "SALE") gives
// WifiOrderScanScreen { anchors.fill: parent; docType: "SALE" } followed by a newline, which
// TwoSizes then wraps.
QByteArray page(const char *view, const char *kind)
{
    return QByteArray(view) + QByteArrayLiteral(" { anchors.fill: parent; docType: \"") + kind + QByteArrayLiteral("\" }\n");
}

/** A shared dialog opened over @p below, as the page would show it. */
QByteArray withDialog(const QByteArray &below, const QByteArray &dialog)
{
    // Starts with an import line and has its own Item root, so TwoSizes only prepends the Quelmar
    // import and does not wrap it again.
    return QByteArrayLiteral("import QtQuick\nItem {\n") + below + dialog + QByteArrayLiteral("}\n");
}

// The message is placed between QML quotes unchanged, so callers escape quotes and newlines for
// QML themselves, hence the doubled backslashes below. The objectName lets openSceneDialog find
// the dialog.
QByteArray confirm(const char *accent, const char *icon, const char *message)
{
    return QByteArrayLiteral("CustomConfirmDialog { accent: ") + accent + QByteArrayLiteral("; iconName: \"") + icon
           + QByteArrayLiteral("\"; message: \"") + message + QByteArrayLiteral("\"; objectName: \"sceneDialog\" }\n");
}

// Built like confirm, with a title added and the same sceneDialog objectName.
QByteArray alert(const char *accent, const char *icon, const char *title, const char *message)
{
    return QByteArrayLiteral("CustomAlertDialog { accent: ") + accent + QByteArrayLiteral("; iconName: \"") + icon
           + QByteArrayLiteral("\"; title: \"") + title + QByteArrayLiteral("\"; message: \"") + message
           + QByteArrayLiteral("\"; objectName: \"sceneDialog\" }\n");
}

WifiOrderScanScreenState *scanState(QQuickItem *root)
{
    // Null when the root holds no scan page, as in the cart scenes; lookUp checks for it.
    return root->findChild<WifiOrderScanScreenState *>();
}

/** Opens the scene's dialog, if it has one, once the view has its window. */
void openSceneDialog(QQuickItem *root)
{
    // Scenes without a dialog find nothing and are left as they are.
    if (QObject *dialog = root->findChild<QObject *>(QStringLiteral("sceneDialog")))
        QMetaObject::invokeMethod(dialog, "open");
}

/** Registers the scene at 1280 × 800 and as a narrow window. */
struct TwoSizes {
    // An empty act, the default, is replaced by openSceneDialog, so dialog scenes need only their
    // QML and a prepare.
    TwoSizes(const QString &name, QByteArray qml, std::function<void(TestApp &)> prepare,
             std::function<void(QQuickItem *)> act = {})
    {
        // Two passes: the name as given at 1280 × 800, then with the suffix _narrow at 400 × 820.
        for (const auto &[suffix, size] : {std::pair{"", QSize(1280, 800)}, std::pair{"_narrow", QSize(400, 820)}}) {
            Scene scene;
            scene.name = name + QString::fromLatin1(suffix);
            scene.size = size;
            // QML from withDialog already starts with import, so it only gets the Quelmar import;
            // a bare page line is wrapped in an Item with the QtQuick import.
            scene.qml = qml.startsWith("import") ? QByteArrayLiteral("import Quelmar\n") + qml
                                                  : QByteArrayLiteral("import Quelmar\nimport QtQuick\nItem {\n") + qml
                                                        + QByteArrayLiteral("}\n");
            scene.prepare = prepare;
            scene.act = act ? act : openSceneDialog;
            scene.settleMs = 700;
            // A temporary is enough, since RegisterScene adds the scene in its constructor and
            // holds nothing afterwards.
            RegisterScene{std::move(scene)};
        }
    }
};

// Builds an act that looks up the given barcode through the scan state. Only the pointer is kept,
// so callers pass string literals.
const auto lookUp = [](const char *code) {
    return [code](QQuickItem *root) {
        if (auto *state = scanState(root))
            state->_lookupProduct(QString::fromLatin1(code));
    };
};

// These page lines are built during static initialization before the TwoSizes objects further down
// this file that use them.
const QByteArray saleScan = page("WifiOrderScanScreen", "SALE");
const QByteArray receiptScan = page("WifiOrderScanScreen", "RECEIVE");
const QByteArray saleCart = page("WifiOrderCartScreen", "SALE");
const QByteArray receiptCart = page("WifiOrderCartScreen", "RECEIVE");

const TwoSizes scanEmpty(QStringLiteral("wifi_order_scan_sale_empty"), saleScan, [](TestApp &run) { openShop(run); });
const TwoSizes scanReceiptEmpty(QStringLiteral("wifi_order_scan_receipt_empty"), receiptScan, [](TestApp &run) { openShop(run); });
const TwoSizes scanProduct(QStringLiteral("wifi_order_scan_sale_product"), saleScan,
                           [](TestApp &run) {
                               openShop(run);
                               fillSale(run);
                           },
                           lookUp("8850001"));
const TwoSizes scanPricedByQty(QStringLiteral("wifi_order_scan_sale_priced_by_qty"), saleScan, [](TestApp &run) { openShop(run); },
                               lookUp("8850002"));
const TwoSizes scanOutOfStock(QStringLiteral("wifi_order_scan_sale_out_of_stock"), saleScan, [](TestApp &run) { openShop(run); },
                              lookUp("8850003"));
const TwoSizes scanReceiptLocation(QStringLiteral("wifi_order_scan_receipt_location"), receiptScan,
                                   [](TestApp &run) {
                                       openShop(run);
                                       fillReceipt(run);
                                   },
                                   lookUp("8850001"));
const TwoSizes scanReceiptNoLocation(QStringLiteral("wifi_order_scan_receipt_no_location"), receiptScan,
                                     [](TestApp &run) { openShop(run); }, lookUp("8850002"));
// Product lookups never get an answer, so the scan page is captured while busy.
const TwoSizes scanBusy(QStringLiteral("wifi_order_scan_busy"), saleScan,
                        [](TestApp &run) { openShop(run, QStringLiteral("getProductsByBarcode")); }, lookUp("8850001"));
// autoAddOneQty is set after openShop, because openShop resets it to false.
const TwoSizes scanAutoAdd(QStringLiteral("wifi_order_scan_auto_add_on"), saleScan, [](TestApp &run) {
    openShop(run);
    BarcodeSettings::autoAddOneQty = true;
});

const TwoSizes cartSale(QStringLiteral("wifi_order_cart_sale"), saleCart, [](TestApp &run) {
    openShop(run);
    fillSale(run);
});
const TwoSizes cartReceipt(QStringLiteral("wifi_order_cart_receipt"), receiptCart, [](TestApp &run) {
    openShop(run);
    fillReceipt(run);
});
const TwoSizes cartEmpty(QStringLiteral("wifi_order_cart_empty"), saleCart, [](TestApp &run) { openShop(run); });
// Order creation goes unanswered and the confirmation is pre-answered yes, so submit leaves the
// cart captured while sending.
const TwoSizes cartSending(QStringLiteral("wifi_order_cart_sending"), saleCart,
                           [](TestApp &run) {
                               openShop(run, QStringLiteral("pendingOrderCreate"));
                               fillSale(run);
                               run.dialogs().answers = {true};
                           },
                           [](QQuickItem *root) {
                               if (auto *state = root->findChild<WifiOrderCartScreenState *>())
                                   state->submit();
                           });
// Submits a cart that already has an earlier unsettled send, with the confirmation pre-answered
// yes.
const TwoSizes cartWaitingForTheFirstSend(QStringLiteral("wifi_order_cart_waiting_for_the_first_send"), saleCart,
                                          [](TestApp &run) {
                                              openShop(run);
                                              fillSale(run);
                                              // Sent before, unanswered, and the PC program may still be making it.
                                              OrderCartNotifier &cart = *run.context().state().orderCart(QStringLiteral("SALE"));
                                              // Records this same cart state as an earlier send
                                              // for the current warehouse, with a ten-minute
                                              // window in which the PC program may still act on
                                              // it, so that submit meets the unsettled case.
                                              UnsettledOrderSend earlier;
                                              earlier.warehouseCode = OrderScreen::warehouseCode(run.context().state());
                                              earlier.attempts.push_back(cart.state());
                                              earlier.pcMayWorkUntil = QDeadlineTimer(std::chrono::minutes(10));
                                              cart.setUnsettledSend(earlier);
                                              run.dialogs().answers = {true};
                                          },
                                          [](QQuickItem *root) {
                                              if (auto *state = root->findChild<WifiOrderCartScreenState *>())
                                                  state->submit();
                                          });
const TwoSizes cartQtyDialog(QStringLiteral("wifi_order_cart_qty_dialog"), saleCart,
                             [](TestApp &run) {
                                 openShop(run);
                                 fillSale(run);
                             },
                             [](QQuickItem *root) {
                                 // TwoSizes wraps saleCart in an Item, so the root's first child
                                 // is the cart page; editQty receives row 0, the first line.
                                 QQuickItem *cartPage = root->childItems().value(0);
                                 QMetaObject::invokeMethod(cartPage, "editQty", Q_ARG(QVariant, 0));
                             });

// The dialog text is fixed in the QML; its count of 3 matches the three lines that fillSale adds.
const TwoSizes leaveQuestion(QStringLiteral("wifi_order_scan_leave_question"),
                             withDialog(saleScan, confirm("AppTokens.warning", "warning",
                                                          "มีสินค้า 3 รายการที่ยังไม่ได้ส่งออเดอร์\\nออกจากหน้านี้รายการจะหายไป ต้องการออกใช่หรือไม่?")),
                             [](TestApp &run) {
                                 openShop(run);
                                 fillSale(run);
                             });
// Same filled cart as leaveQuestion, but the message covers lines already sent without an answer.
const TwoSizes unsettledLeaveQuestion(QStringLiteral("wifi_order_scan_unsettled_leave_question"),
                                      withDialog(saleScan, confirm("AppTokens.warning", "warning",
                                                                   "มีสินค้า 3 รายการที่ส่งออเดอร์ไปแล้วแต่ไม่ได้รับคำตอบ เครื่องคอมพิวเตอร์อาจได้รับออเดอร์นี้ไว้แล้ว\\n"
                                                                   "กรุณาดูที่ \\\"ออเดอร์วันนี้\\\" ก่อนจดรายการเหล่านี้ใหม่ ต้องการออกใช่หรือไม่?")),
                                      [](TestApp &run) {
                                          openShop(run);
                                          fillSale(run);
                                      });
// Alert over an empty shop; the barcode named in the message is never looked up.
const TwoSizes unknownAlert(QStringLiteral("wifi_order_scan_unknown_alert"),
                            withDialog(saleScan, alert("AppTokens.checkRed", "info", "ตรวจสอบ",
                                                       "บาร์โค้ด \\\"4711\\\" ยังไม่มีในระบบ\\nตรวจสอบว่าสแกนถูกตัว หรือเพิ่มสินค้านี้ในโปรแกรม PC ก่อน")),
                            [](TestApp &run) { openShop(run); });
const TwoSizes sendQuestion(QStringLiteral("wifi_order_cart_send_question"),
                            withDialog(saleCart, confirm("AppTokens.ink", "send", "ส่งออเดอร์ 3 รายการ ใช่หรือไม่?")),
                            [](TestApp &run) {
                                openShop(run);
                                fillSale(run);
                            });
const TwoSizes resendQuestion(QStringLiteral("wifi_order_cart_resend_question"),
                              withDialog(saleCart, confirm("AppTokens.warning", "warning",
                                                           "ไม่พบออเดอร์ที่ส่งไปครั้งก่อนใน \\\"ออเดอร์วันนี้\\\" แต่เครื่องคอมพิวเตอร์อาจได้รับไว้แล้ว\\n"
                                                           "(ออเดอร์ที่ปิดแล้วหรือของวันก่อนจะไม่แสดงในรายการ)\\n"
                                                           "ต้องการส่งออเดอร์นี้อีกครั้ง ใช่หรือไม่?")),
                              [](TestApp &run) {
                                  openShop(run);
                                  fillSale(run);
                              });
// The product name in the message is written here and is not read from the cart.
const TwoSizes removeQuestion(QStringLiteral("wifi_order_cart_remove_question"),
                              withDialog(saleCart, confirm("AppTokens.danger", "delete",
                                                           "ต้องการลบ \\\"ขนมปังโฮลวีท\\\" ออกจากตะกร้า ใช่หรือไม่?")),
                              [](TestApp &run) {
                                  openShop(run);
                                  fillSale(run);
                              });
// The shop is opened with an empty cart, and the order number is part of the fixed message.
const TwoSizes sentAlert(QStringLiteral("wifi_order_cart_sent_alert"),
                         withDialog(saleCart, alert("AppTokens.success", "check_circle", "ส่งออเดอร์สำเร็จ",
                                                    "เลขออเดอร์ SO-0001\\nส่งให้เครื่องคอมพิวเตอร์เรียบร้อย")),
                         [](TestApp &run) { openShop(run); });
const TwoSizes missingLocationAlert(QStringLiteral("wifi_order_cart_missing_location_alert"),
                                    withDialog(receiptCart, alert("AppTokens.checkRed", "info", "ตรวจสอบ",
                                                                  "มีสินค้าที่ยังไม่มีที่จัดเก็บ 1 รายการ\\nกรุณาตั้งที่จัดเก็บของสินค้าเหล่านี้ในโปรแกรมบนคอมพิวเตอร์ก่อน")),
                                    [](TestApp &run) {
                                        openShop(run);
                                        fillReceipt(run);
                                    });

} // namespace
} // namespace quelmar
