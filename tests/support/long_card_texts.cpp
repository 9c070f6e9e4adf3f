/*
 * Builds the fixed set of long-text card cases for layout tests, together with the fake servers
 * that feed them. Two fakes, a shop PC and a cloud API, start on first use. They answer with items
 * whose codes, names, groups, locations and bills are padded long, and whose quantities and prices
 * reach millions and billions. makeCards describes each case as a screen's QML, a setup that
 * points the app at a fake or signs in, an action that starts a lookup, the name of the card to
 * check and the names of its parts. longTextCards builds that list once.
 */
#include "long_card_texts.h"

#include "cloud_shell.h"
#include "cloud_sign_in.h"
#include "core/barcode/barcode_settings.h"
#include "fake_cloud_api.h"
#include "fake_shop_pc.h"
#include "providers/app_state.h"
#include "providers/wifi/order_cart_provider.h"
#include "recording_navigator.h"
#include "screens/cloud/history/item_movement_screen_state.h"
#include "screens/cloud/iteminfo/item_info_screen_state.h"
#include "screens/wifi/order/wifi_order_scan_screen_state.h"
#include "screens/wifi/stockcount/wifi_stock_count_scan_screen_state.h"
#include "screens/wifi/wifi_item_info_screen_state.h"
#include "test_app.h"
#include "wifi_sign_in.h"

#include <QQuickItem>

namespace quelmar {

// Repeats the words with a trailing space until the text reaches length, then cuts it to exactly
// length characters and trims. For "ab" and 5 this gives "ab ab ", which is cut to "ab ab". A cut
// can fall inside a word, and trimming can leave fewer than length characters.
QString longText(const QString &words, int length)
{
    QString text;
    while (text.size() < length)
        text += words + u' ';
    return text.left(length).trimmed();
}

namespace {

std::string utf8(const QString &text)
{
    return text.toStdString();
}

// Five prefix characters plus 55 digits give the length; hugeCode below is built the same way, so
// both codes are equally long.
const std::string longCode = "ITEM-" + std::string(55, '7'); // 60 characters
const std::string longLocation = utf8(longText(QStringLiteral("ชั้นวางสินค้าหลังร้านโซนเครื่องดื่มเย็น")));
const std::string longGroup = utf8(longText(QStringLiteral("เครื่องดื่มและเครื่องปรุงนำเข้าจากต่างประเทศ")));
const std::string longName = utf8(longText(QStringLiteral("น้ำดื่มตราช้าง ขนาด 600 มล. แพ็ค 12 ขวด")));
const std::string longBill = utf8(longText(QStringLiteral("INV6912-118/ใบกำกับภาษีเต็มรูป")));
const std::string longOperation = utf8(longText(QStringLiteral("โอนสินค้าระหว่างคลังเพื่อปรับยอดสิ้นงวด")));

/** Two items: on hand 12,345,678.125, and a stock in the tens of billions. */
const std::string largeCode = longCode;
const std::string hugeCode = "HUGE-" + std::string(55, '9');

// Every Wi-Fi product carries the same long name and group and a unit price of 1,000,000,000; only
// the code differs.
Json wifiProduct(const std::string &code)
{
    Json p = Json::object();
    p["ItemCode"] = code;
    p["ItemDescription1"] = longName;
    p["ItemDescription2"] = "แพ็ค 12 ขวด";
    p["UnitName"] = "แพ็ค";
    p["ItemGroupCode"] = "G01";
    p["ItemGroupName"] = longGroup;
    p["PriceUnit"] = 1'000'000'000.0;
    p["MinStock"] = 5.0;
    p["EnablePriceLevel"] = false;
    p["IsActive"] = true;
    return p;
}

// A stock row is the product with warehouse and location fields added, so each row keeps the long
// name and group as well.
Json wifiStockRow(const std::string &code, double qty, bool isDefault = false)
{
    Json r = wifiProduct(code);
    r["WhouseCode"] = "01";
    r["WhouseName"] = "หน้าร้าน";
    r["LocationCode"] = "A1-01";
    r["LocationName"] = longLocation;
    r["OnhandQty"] = qty;
    r["HasImage"] = false;
    r["IsDefaultLocation"] = isDefault;
    return r;
}

// Both orders use the long bill as order number and reference, so only the status tells them
// apart.
Json pendingOrder(const char *status)
{
    Json o = Json::object();
    o["OrderNo"] = longBill;
    o["OrderDate"] = "15/12/2026 10:30";
    o["Status"] = status;
    o["DocType"] = "SALE";
    o["CustomerName"] = longName;
    o["ItemCount"] = 1234;
    o["EstimatedTotal"] = 1'234'567'890.5;
    o["ReferNumber"] = longBill;
    return o;
}

/** The PC program of every Wi-Fi card here. */
FakeShopPc &pc()
{
    // Made once on first use and never deleted, so every card in the process shares one server and
    // one port.
    static FakeShopPc *server = [] {
        auto *s = new FakeShopPc;
        s->listenLocal();
        s->on(QStringLiteral("getProductsByBarcode"), [](const FakeRequest &request) {
            // A request whose JSON body has the barcode "huge" gets the huge item; any other
            // barcode, or none, gets the large one.
            return FakeReply::ok(wifiProduct(request.json().value("barcode", "") == "huge" ? hugeCode : largeCode));
        });
        s->on(QStringLiteral("getInventoryByItemCode"), [](const FakeRequest &request) {
            const std::string code = request.json().value("item_code", "");
            // The quantity follows the requested code: hugeCode gets 60,000,740,740.59 and
            // anything else gets 12,345,678.125. The row echoes whatever code came in.
            return FakeReply::ok(Json::array({wifiStockRow(code, code == hugeCode ? 60'000'740'740.59 : 12'345'678.125)}));
        });
        s->reply(QStringLiteral("getStockBalanceByItemLocation"),
                 FakeReply::ok(Json::array({wifiStockRow(largeCode, 12'345'678.125, true)})));
        Json resolved = Json::object();
        resolved["LocationCode"] = "R-01";
        resolved["LocationName"] = longLocation;
        resolved["Source"] = "DEFAULT";
        s->reply(QStringLiteral("receiveResolveLocation"), FakeReply::ok(resolved));
        // The stock-count item uses camel-case keys, unlike the product rows above, and its
        // counted quantity is 678.125 below the quantity on hand.
        Json item = Json::object();
        item["itemCode"] = longCode;
        item["itemDescription1"] = longName;
        item["groupName"] = longGroup;
        item["unitName"] = "แพ็ค";
        item["priceUnit"] = 1'000'000'000.0;
        item["onhandQty"] = 12'345'678.125;
        item["countedQty"] = 12'345'000.0;
        item["stockCountRunning"] = 1;
        s->reply(QStringLiteral("stockCountGetItemByBarcode"), FakeReply::ok(item));
        // Answers with one pending order followed by one closed order.
        s->reply(QStringLiteral("pendingOrderGetList"),
                 FakeReply::ok(Json::array({pendingOrder("PENDING"), pendingOrder("CLOSED")})));
        return s;
    }();
    return *server;
}

void useWifiCardsPc(TestApp &run)
{
    // Sets the static BarcodeSettings::autoAddOneQty to false, and it stays false for later tests
    // in the process. It then points the app at the shared PC.
    BarcodeSettings::autoAddOneQty = false;
    useShopPc(run, pc().baseUrl());
}

Json cloudRow(double qty)
{
    Json r = Json::object();
    r["WhouseCode"] = "WH01";
    r["WhouseName"] = longLocation;
    r["ItemCode"] = longCode;
    r["ItemDescription1"] = longName;
    r["ItemDescription2"] = longName;
    r["UnitName"] = "แพ็ค";
    r["ItemGroupCode"] = "DRK";
    r["ItemGroupName"] = longGroup;
    r["PriceUnit"] = 1'000'000'000.0;
    r["OnhandQty"] = qty;
    r["MinStock"] = 5.0;
    r["MaxStock"] = 20'000'000.0;
    r["LocationName"] = longLocation;
    // ActualQty is qty with the sign flipped, giving a negative eight-digit figure.
    r["ActualQty"] = -qty;
    r["BalanceQty"] = 1'234'567'890.5;
    r["ActualDate"] = "15/12/2026 08:30";
    r["OperationName"] = longOperation;
    return r;
}

/** The cloud API of every cloud card here. */
FakeCloudApi &cloud()
{
    // Started once, like pc(). All three cloud operations answer with the same long row: once as a
    // single object and twice inside an array.
    static FakeCloudApi *server = [] {
        auto *s = new FakeCloudApi;
        s->listenLocal();
        s->reply(QStringLiteral("getStockBalanceByItem"), FakeCloudReply::ok(cloudRow(12'345'678.125)));
        s->reply(QStringLiteral("getStockBalanceByItemLocation"), FakeCloudReply::ok(Json::array({cloudRow(12'345'678.125)})));
        s->reply(QStringLiteral("getItemMovement"), FakeCloudReply::ok(Json::array({cloudRow(12'345'678.125)})));
        return s;
    }();
    return *server;
}

void signInCloudShop(TestApp &run)
{
    // Signs in against the shared cloud fake with no company name and a fixed API key.
    signInCloud(run, cloud(), {.companyName = std::nullopt, .apiKey = QStringLiteral("KEY")});
}

QByteArray view(const QByteArray &body)
{
    // Puts an import of the Quelmar module before the QML snippet, so each card's view is a
    // complete document.
    return QByteArrayLiteral("import Quelmar\n") + body + QByteArrayLiteral("\n");
}

// Every card is laid out at 400 by 1000 pixels.
const QSize phone(400, 1000);

std::vector<LongTextCard> makeCards()
{
    std::vector<LongTextCard> cards;
    const QStringList itemInfoParts{QStringLiteral("productName"), QStringLiteral("productCode"),
                                    QStringLiteral("stockStat/statValue"), QStringLiteral("stockStat/statUnit"),
                                    QStringLiteral("stockStat/statBadge?"), QStringLiteral("priceStat/statValue"),
                                    QStringLiteral("priceStat/statUnit"), QStringLiteral("unitInfo/infoValue"), QStringLiteral("groupInfo/infoValue")};
    // The two item-info cards differ only in the barcode they look up, which the PC fake maps to
    // the large or the huge item.
    for (const auto &[name, code] : {std::pair{"long_wifi_item_info", "large"}, std::pair{"long_wifi_item_info_huge_price", "huge"}}) {
        const QString barcode = QString::fromLatin1(code);
        cards.push_back({QString::fromLatin1(name), phone, view("WifiItemInfoScreen {}"), useWifiCardsPc,
                         [barcode](QQuickItem *root, TestApp &) {
                             if (auto *state = root->findChild<WifiItemInfoScreenState *>())
                                 state->_lookup(barcode);
                         },
                         QStringLiteral("productCard"), itemInfoParts});
    }
    cards.push_back({QStringLiteral("long_wifi_item_info_locations"), phone, view("WifiItemInfoScreen {}"), useWifiCardsPc,
                     [](QQuickItem *root, TestApp &) {
                         if (auto *state = root->findChild<WifiItemInfoScreenState *>())
                             state->_lookup(QStringLiteral("large"));
                     },
                     QStringLiteral("locationSection"),
                     {QStringLiteral("locationCount"), QStringLiteral("locationName"), QStringLiteral("locationWarehouse"),
                      QStringLiteral("locationQty")},
                     {QStringLiteral("locationQty")}});

    const QStringList orderParts{QStringLiteral("productCode"), QStringLiteral("productName"), QStringLiteral("groupChip"),
                                 QStringLiteral("onhandCaption"), QStringLiteral("onhandValue"), QStringLiteral("onhandUnit"),
                                 QStringLiteral("qtyMinus"), QStringLiteral("qtyField"), QStringLiteral("qtyPlus")};
    // The document type reaches the QML as a string literal built from the same kind.
    for (const auto &[name, kind] : {std::pair{"long_wifi_order_scan_sale", "SALE"}, std::pair{"long_wifi_order_scan_receipt", "RECEIVE"}}) {
        const QString docType = QString::fromLatin1(kind);
        // A sale shows its price and where the stock is taken from; a receipt where it goes.
        QStringList parts = orderParts;
        // The sale card adds the price parts and storedAt, and the receipt card adds only
        // locationValue; the shared parts come first in both.
        if (docType == u"SALE")
            parts << QStringLiteral("priceCaption") << QStringLiteral("priceValue") << QStringLiteral("priceUnit")
                  << QStringLiteral("storedAt");
        else
            parts << QStringLiteral("locationValue");
        cards.push_back({QString::fromLatin1(name), phone,
                         view("WifiOrderScanScreen { anchors.fill: parent; docType: \"" + QByteArray(kind) + "\" }"),
                         [docType](TestApp &run) {
                             useWifiCardsPc(run);
                             run.context().state().orderCart(docType)->clear();
                             run.navigator().push(QStringLiteral("WifiOrderScanScreen"));
                         },
                         [](QQuickItem *root, TestApp &) {
                             if (auto *state = root->findChild<WifiOrderScanScreenState *>())
                                 state->_lookupProduct(QStringLiteral("8850001"));
                         },
                         QStringLiteral("productCard"), parts,
                         {QStringLiteral("priceValue"), QStringLiteral("onhandValue")}});
    }

    // The stock-count screen gets its order and location as JavaScript objects written into the
    // QML.
    cards.push_back({QStringLiteral("long_wifi_stock_count_scan"), phone,
                     view("WifiStockCountScanScreen { order: ({orderNumber: \"SC2612-0003\", warehouseCode: \"01\"}); "
                          "location: ({warehouseCode: \"01\", locationCode: \"A1-01\", locationName: \"ชั้น A1\"}) }"),
                     useWifiCardsPc,
                     [](QQuickItem *root, TestApp &) {
                         if (auto *state = root->findChild<WifiStockCountScanScreenState *>())
                             state->_onScan(QStringLiteral("8850001"));
                     },
                     QStringLiteral("productCard"),
                     {QStringLiteral("itemCode"), QStringLiteral("itemName"), QStringLiteral("groupChip"),
                      QStringLiteral("minusButton"), QStringLiteral("qtyField"), QStringLiteral("plusButton"),
                      QStringLiteral("onhandValue"), QStringLiteral("countedValue"), QStringLiteral("priceValue")},
                     {QStringLiteral("onhandValue"), QStringLiteral("countedValue"), QStringLiteral("priceValue")}});

    const QStringList orderCardParts{QStringLiteral("orderNo"), QStringLiteral("statusPill"), QStringLiteral("partnerLine"),
                                     QStringLiteral("dateLine"), QStringLiteral("estimateLine"), QStringLiteral("billLine")};
    QStringList pendingParts = orderCardParts;
    pendingParts << QStringLiteral("cancelButton");
    // Neither card has an action ({}); the pending card's parts are the shared order-card parts
    // plus cancelButton.
    for (const auto &[name, card, parts] : {std::tuple{"long_wifi_orders_today_pending", "orderCard0", pendingParts},
                                            std::tuple{"long_wifi_orders_today_closed", "orderCard1", orderCardParts}}) {
        cards.push_back({QString::fromLatin1(name), phone, view("WifiOrderListScreen { docType: \"SALE\" }"), useWifiCardsPc, {},
                         QString::fromLatin1(card), parts, {QStringLiteral("estimateLine")}});
    }

    cards.push_back({QStringLiteral("long_cloud_item_movement"), phone, view("ItemMovementScreen {}"), signInCloudShop,
                     [](QQuickItem *root, TestApp &run) { showLoadedPage<ItemMovementScreenState>(run, root); },
                     QStringLiteral("movementItem/cleanListCardSurface"),
                     {QStringLiteral("cardTitle"), QStringLiteral("cardSubtitle"), QStringLiteral("cardFigure"),
                      QStringLiteral("cardUnit"), QStringLiteral("operationBadge"), QStringLiteral("operationBadge/statusBadgeText"),
                      QStringLiteral("dateChip")},
                     {QStringLiteral("cardFigure"), QStringLiteral("cardUnit")}});

    // Shared by both cloud item-info cards: when showLoadedPage returns a state, it sets the code
    // and starts the lookup; on null it does nothing.
    const auto cloudLookup = [](QQuickItem *root, TestApp &run) {
        if (auto *state = showLoadedPage<ItemInfoScreenState>(run, root)) {
            state->setCode(QStringLiteral("8850001"));
            state->lookup();
        }
    };
    cards.push_back({QStringLiteral("long_cloud_item_info"), phone, view("ItemInfoScreen {}"), signInCloudShop, cloudLookup,
                     QStringLiteral("productCard"),
                     {QStringLiteral("productCode"), QStringLiteral("productName"), QStringLiteral("healthLabel?"),
                      QStringLiteral("productQty"), QStringLiteral("productUnit"), QStringLiteral("healthIcon"),
                      QStringLiteral("detailValue")},
                     {QStringLiteral("productQty"), QStringLiteral("detailValue")}});
    cards.push_back({QStringLiteral("long_cloud_item_info_locations"), phone, view("ItemInfoScreen {}"), signInCloudShop,
                     cloudLookup, QStringLiteral("locationSection"),
                     {QStringLiteral("locationCount"), QStringLiteral("locationWarehouse"), QStringLiteral("locationName"),
                      QStringLiteral("locationQty"), QStringLiteral("locationUnit")},
                     {QStringLiteral("locationQty")}});
    return cards;
}

} // namespace

const std::vector<LongTextCard> &longTextCards()
{
    // Built on the first call only, with the language guarding the initialisation, so every caller
    // gets the same vector.
    static const std::vector<LongTextCard> cards = makeCards();
    return cards;
}

} // namespace quelmar
