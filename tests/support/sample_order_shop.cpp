/*
 * Builds a fake shop on a FakeShopPc. Local helpers shape product, stock, location and customer
 * records, and the SampleOrderShop constructor registers a handler or fixed reply for each
 * operation. Order creation goes through take(), which numbers each order and stores it in
 * m_orders for the list and cancel handlers. The flags set by holdCreates(), answerCreatesWith()
 * and createLater() decide, for each create request, when the order is kept and whether the reply
 * is immediate, held or never sent. SampleShopRun owns an app, a PC and a shop.
 */
#include "sample_order_shop.h"

#include "config/wifi_config.h"
#include "core/barcode/barcode_settings.h"
#include "providers/app_state.h"
#include "test_app.h"
#include "wifi_sign_in.h"

#include <QTimer>

#include <utility>

namespace quelmar {

namespace {

// Every product is in group G01 with all four extra prices at zero and price levels off. Callers
// change fields afterwards, as productOf() does for A001 and B002.
Json product(const char *code, const char *name, const char *unit, double price, bool active = true)
{
    Json p = Json::object();
    p["ItemCode"] = code;
    p["ItemDescription1"] = name;
    p["UnitName"] = unit;
    p["ItemGroupCode"] = "G01";
    p["ItemGroupName"] = "เครื่องดื่ม";
    p["PriceUnit"] = price;
    p["IsActive"] = active;
    p["ExtraPrice1"] = 0.0;
    p["ExtraPrice2"] = 0.0;
    p["ExtraPrice3"] = 0.0;
    p["ExtraPrice4"] = 0.0;
    p["EnablePriceLevel"] = false;
    return p;
}

// Copies the item's code, name, unit, group name and price into a warehouse 01 row, so the stock
// rows agree with productOf() for the same code.
Json stockRow(const Json &item, const char *location, const char *locationName, double qty, bool isDefault = false)
{
    Json r = Json::object();
    r["WhouseCode"] = "01";
    r["WhouseName"] = "หน้าร้าน";
    r["LocationCode"] = location;
    r["LocationName"] = locationName;
    r["OnhandQty"] = qty;
    r["ItemCode"] = item["ItemCode"];
    r["ItemDescription1"] = item["ItemDescription1"];
    r["UnitName"] = item["UnitName"];
    r["ItemGroupName"] = item["ItemGroupName"];
    r["PriceUnit"] = item["PriceUnit"];
    r["IsActive"] = true;
    r["IsDefaultLocation"] = isDefault;
    return r;
}

Json location(const char *code, const char *name)
{
    Json l = Json::object();
    l["warehouseCode"] = "01";
    l["locationCode"] = code;
    l["locationName"] = name;
    return l;
}

Json customer(const char *code, const char *name, int priceSeq)
{
    Json c = Json::object();
    c["CustomerCode"] = code;
    c["CustomerName"] = name;
    c["PriceSeq"] = priceSeq;
    c["Address1"] = "12/3 ถนนสุขุมวิท";
    return c;
}

// Returns an empty string when the key is missing or not a string, which productOf() then answers
// with null.
QString textOf(const Json &body, const char *key)
{
    return body.contains(key) && body[key].is_string() ? QString::fromStdString(body[key].get<std::string>()) : QString();
}

} // namespace

Json SampleOrderShop::productOf(const QString &code)
{
    // Each product answers to its barcode or its item code, and the record carries the item code
    // either way.
    if (code == u"8850001" || code == u"A001") {
        Json p = product("A001", "น้ำดื่มตราช้าง 600 มล.", "ขวด", 10);
        p["ExtraPrice1"] = 9.5;
        p["ExtraPrice3"] = 8.5;
        return p;
    }
    if (code == u"8850002" || code == u"B002") {
        Json p = product("B002", "กาแฟกระป๋อง เอสเปรสโซ่", "กระป๋อง", 25);
        p["EnablePriceLevel"] = true;
        p["ExtraPrice3"] = 22.0;
        return p;
    }
    if (code == u"8850003" || code == u"C003")
        return product("C003", "ขนมปังโฮลวีท", "ห่อ", 32.5);
    if (code == u"8850009" || code == u"Z009")
        return product("Z009", "สินค้าเลิกขาย", "ชิ้น", 5, false);
    return nullptr;
}

SampleOrderShop::SampleOrderShop(FakeShopPc &pc)
    : m_pc(pc)
{
    m_pc.on(QStringLiteral("getProductsByBarcode"), [](const FakeRequest &request) {
        return FakeReply::ok(productOf(textOf(request.json(), "barcode")));
    });
    m_pc.on(QStringLiteral("getStockBalanceByItemLocation"), [](const FakeRequest &request) {
        const QString code = textOf(request.json(), "item_code");
        const Json item = productOf(code);
        Json rows = Json::array();
        // Only item codes are matched here, so a barcode sent as item_code gets an empty row list.
        if (code == u"A001") {
            rows.push_back(stockRow(item, "A", "ชั้น A", 0, true));
            rows.push_back(stockRow(item, "B", "ชั้น B", 5));
            rows.push_back(stockRow(item, "C", "ชั้น C", 2, true));
        } else if (code == u"B002") {
            rows.push_back(stockRow(item, "B", "ชั้น B", 12));
        } else if (code == u"C003") {
            rows.push_back(stockRow(item, "A", "ชั้น A", 0));
        }
        return FakeReply::ok(rows);
    });
    m_pc.on(QStringLiteral("receiveResolveLocation"), [](const FakeRequest &request) {
        if (textOf(request.json(), "item_code") != u"A001")
            return FakeReply::ok(nullptr);
        Json found = Json::object();
        found["LocationCode"] = "R-01";
        found["LocationName"] = "ชั้นรับ 1";
        found["Source"] = "DEFAULT";
        return FakeReply::ok(found);
    });
    m_pc.reply(QStringLiteral("stockCountGetMasterLocation"),
               FakeReply::ok(Json::array({location("R-01", "ชั้นรับ 1"), location("R-02", "ชั้นรับ 2"),
                                          location("R-03", "ชั้นรับ 3")})));
    m_pc.reply(QStringLiteral("getCustomers"),
               FakeReply::ok(Json::array({customer("C001", "ร้านป้าแดง", 3), customer("C002", "มินิมาร์ท สองพี่น้อง", 2)})));
    Json supplier = Json::object();
    supplier["SupplierCode"] = "S001";
    supplier["SupplierName"] = "บริษัท น้ำดี จำกัด";
    supplier["Phone"] = "0812345678";
    m_pc.reply(QStringLiteral("getSuppliers"), FakeReply::ok(Json::array({supplier})));

    Json summary = Json::array();
    // Z009 is left out. The same rows serve both the stock summary and the active item list.
    for (const char *code : {"A001", "B002", "C003"})
        summary.push_back(stockRow(productOf(QString::fromLatin1(code)), "B", "ชั้น B", 5));
    m_pc.reply(QStringLiteral("getStockBalanceSummary"), FakeReply::ok(summary));
    m_pc.reply(QStringLiteral("getActiveItemList"), FakeReply::ok(summary));

    m_pc.on(QStringLiteral("pendingOrderCreate"), [this](const FakeRequest &request) {
        // Checks run in a fixed order: createLater comes before answerCreatesWith, which comes
        // before holdCreates. Otherwise the order is kept and answered with its number. The body
        // is captured by value for the timer.
        if (m_createLater) {
            const Json body = request.json();
            QTimer::singleShot(*m_createLater, &m_pc, [this, body] { take(body); });
            return FakeReply::noAnswer();
        }
        if (m_createAnswer) {
            // With takenAtOnce the order is numbered now. Otherwise its body waits in
            // m_heldCreates for takeHeldOrders(). In both cases the configured reply goes out at
            // once.
            if (m_takenAtOnce)
                take(request.json());
            else
                m_heldCreates.push_back(request.json());
            return *m_createAnswer;
        }
        if (m_holdingCreates) {
            // The reply is held here. Numbers of orders taken at once wait in m_heldNumbers, so
            // takeHeldOrders() can still report them.
            if (m_takenAtOnce)
                m_heldNumbers << QString::fromStdString(take(request.json()));
            else
                m_heldCreates.push_back(request.json());
            return FakeReply::hold();
        }
        return FakeReply::ok(take(request.json()));
    });
    m_pc.on(QStringLiteral("pendingOrderGetList"), [this](const FakeRequest &request) {
        const std::string kind = request.json().value("doc_type", "");
        Json list = Json::array();
        for (const Json &order : m_orders) {
            if (order["DocType"] == kind)
                list.push_back(order);
        }
        return FakeReply::ok(list);
    });
    m_pc.on(QStringLiteral("pendingOrderCancel"), [this](const FakeRequest &request) {
        // Every order with that number is marked, and an unknown number still gets the "100"
        // envelope.
        const std::string number = request.json().value("order_no", "");
        for (Json &order : m_orders) {
            if (order["OrderNo"] == number)
                order["Status"] = "CANCELLED";
        }
        return FakeReply::envelope(QStringLiteral("100"));
    });
}

std::string SampleOrderShop::take(const Json &body)
{
    // The counter is pre-incremented and padded to four digits, so the third order is SO-0003.
    // startNewDay() clears m_orders but not m_taken, so numbering continues.
    const std::string number = QStringLiteral("SO-%1").arg(++m_taken, 4, 10, QChar(u'0')).toStdString();
    Json order = Json::object();
    order["OrderNo"] = number;
    order["OrderDate"] = "15/12/2026 10:30";
    order["Status"] = "PENDING";
    // CustomerName and SupplierName hold the codes that were sent. ItemCount is the size of Items,
    // or 0 when Items is absent.
    order["DocType"] = body.value("DocType", "");
    order["CustomerName"] = body.value("CustomerCode", "");
    order["SupplierName"] = body.value("SupplierCode", "");
    order["ItemCount"] = body.contains("Items") ? body["Items"].size() : 0;
    order["EstimatedTotal"] = 0.0;
    m_orders.push_back(order);
    return number;
}

QStringList SampleOrderShop::takeHeldOrders(bool answer)
{
    // Numbers of orders already taken come first, then the held bodies are taken in arrival order,
    // so the returned list follows the numbering.
    QStringList numbers = std::exchange(m_heldNumbers, {});
    for (const Json &body : m_heldCreates)
        numbers << QString::fromStdString(take(body));
    m_heldCreates.clear();
    // One answer for every held request: a test holds one at a time.
    if (answer && !numbers.isEmpty())
        m_pc.release(QStringLiteral("pendingOrderCreate"), FakeReply::ok(numbers.last().toStdString()));
    return numbers;
}

SampleShopRun::SampleShopRun()
{
    // The static scanner settings are set again on every run, so one test's changes do not carry
    // over to the next.
    BarcodeSettings::autoAddOneQty = false;
    BarcodeSettings::stockCountMaxQty = 999;
    app = std::make_unique<TestApp>();
    pc = std::make_unique<FakeShopPc>();
    pc->listenLocal();
    shop = std::make_unique<SampleOrderShop>(*pc);
}

SampleShopRun::~SampleShopRun()
{
    // The shop goes first because it holds a reference to pc.
    shop.reset();
    pc.reset();
    app.reset();
}

void SampleShopRun::signIn()
{
    useShopPc(*app, pc->baseUrl());
    WifiUserModel user;
    user.userCode = QStringLiteral("U01");
    user.firstName = QStringLiteral("สมชาย");
    TestApp::await(WifiConfig::setUser(app->context(), user));
}

OrderCartNotifier &SampleShopRun::cart(const QString &kind) const
{
    return *app->context().state().orderCart(kind);
}

void SampleShopRun::failWith(const QString &operation, const QString &kind, const QString &message)
{
    // When failure() gives no reply for the kind, nothing is registered and the operation keeps
    // its current handler.
    if (auto reply = FakeReply::failure(kind, message))
        pc->reply(operation, std::move(*reply));
}

} // namespace quelmar
