/*
 * Builds a fixed sample shop in memory and answers the LAN operations of the fake shop PC from it.
 * The constructor first fills items, per-location stock, pictures, customers, suppliers and one
 * stock-count document from a seeded generator. It then registers a handler for each operation
 * name on the FakeShopPc. Handlers read and change that shared state directly: orders go into
 * m_orders, counts into m_countLines, and new items and pictures into m_items, m_stock and
 * m_pictures. Order creation and count saves go through slowly(), which can hold their work back
 * by m_workDelay and leave the request unanswered; the customer display is derived from the wall
 * clock.
 */
#include "sample_shop.h"

#include <QBuffer>
#include <QDateTime>
#include <QImage>
#include <QTimer>

#include <algorithm>

namespace quelmar {

namespace {

// Converts to a JSON string through a UTF-8 std::string, the form every text field of the replies
// takes.
Json text(const QString &value)
{
    return value.toStdString();
}

// Any non-string value, including the null that the handlers pass for a missing key, gives an
// empty QString, which then matches no code.
QString str(const Json &value)
{
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

/** EAN-13 from 12 digits and its check digit. */
QString ean13(const QString &twelve)
{
    // Weights alternate 1, 3, 1, 3 from the first digit, and the check digit tops the sum up to a
    // multiple of ten. For example, a sum of 47 gives 3, and a sum of 50 gives 0 through the outer
    // % 10. The argument must hold at least twelve digit characters.
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += (twelve[i].unicode() - '0') * (i % 2 ? 3 : 1);
    return twelve + QString::number((10 - sum % 10) % 10);
}

/** A small deterministic generator, so every start shows the same shop. */
struct Dice {
    // A fixed seed gives the same sequence of rolls, and so the same items and stock, on every
    // start.
    quint32 state = 20261215;
    int roll(int below)
    {
        // A linear congruential step that wraps modulo 2^32 through unsigned arithmetic; the low 8
        // bits are dropped before reducing to 0..below-1.
        state = state * 1664525u + 1013904223u;
        return int((state >> 8) % quint32(below));
    }
};

FakeReply ok(Json data)
{
    return FakeReply::ok(std::move(data));
}

QString today()
{
    // Used as the order date of the count document, so that document always reads as today's.
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

SampleShop::SampleShop(FakeShopPc &pc)
{
    // The data must exist before the handlers are installed, since many of them capture this and
    // read the containers on each request.
    buildData();
    installHandlers(pc);
}

void SampleShop::buildData()
{
    struct Base {
        const char *name;
        const char *group;
        const char *unit;
        double price;
    };
    // Twenty-two bases crossed with the fourteen variants give 308 items, P00001 to P00308. Each
    // group and unit code here needs an entry in the name maps below, because at() throws
    // otherwise.
    static const Base bases[] = {
        {"น้ำดื่ม", "G01", "BTL", 7},        {"น้ำอัดลม", "G01", "BTL", 15},       {"กาแฟกระป๋อง", "G01", "CAN", 17},
        {"ชาเขียว", "G01", "BTL", 20},       {"นมกล่อง", "G01", "BOX", 12},        {"น้ำผลไม้", "G01", "BOX", 25},
        {"บะหมี่กึ่งสำเร็จรูป", "G02", "PCS", 6}, {"ข้าวสารหอมมะลิ", "G02", "BAG", 185}, {"น้ำมันพืช", "G02", "BTL", 55},
        {"น้ำปลา", "G02", "BTL", 32},        {"ซีอิ๊วขาว", "G02", "BTL", 28},      {"ปลากระป๋อง", "G02", "CAN", 18},
        {"ขนมปังแผ่น", "G02", "PCS", 35},     {"ไข่ไก่", "G02", "PACK", 48},       {"สบู่ก้อน", "G03", "PCS", 15},
        {"ยาสีฟัน", "G03", "PCS", 45},       {"แชมพู", "G03", "BTL", 89},         {"ผงซักฟอก", "G03", "BAG", 65},
        {"น้ำยาล้างจาน", "G03", "BTL", 39},    {"กระดาษทิชชู่", "G03", "PACK", 99},   {"ถ่านไฟฉาย", "G03", "PACK", 40},
        {"ถุงขยะ", "G03", "PACK", 35},
    };
    static const char *variants[] = {"ขนาดเล็ก", "ขนาดกลาง", "ขนาดใหญ่", "แพ็ค 3", "แพ็ค 6", "แพ็ค 12",
                                     "สูตรดั้งเดิม", "สูตรใหม่", "รสจืด", "รสหวานน้อย", "ตราช้าง", "ตรานกยูง",
                                     "ตราดาว", "ถุงเติม"};
    static const std::map<QString, QString> unitNames = {
        {QStringLiteral("BTL"), QStringLiteral("ขวด")}, {QStringLiteral("CAN"), QStringLiteral("กระป๋อง")},
        {QStringLiteral("BOX"), QStringLiteral("กล่อง")}, {QStringLiteral("PCS"), QStringLiteral("ชิ้น")},
        {QStringLiteral("BAG"), QStringLiteral("ถุง")}, {QStringLiteral("PACK"), QStringLiteral("แพ็ค")}};
    static const std::map<QString, QString> groupNames = {{QStringLiteral("G01"), QStringLiteral("เครื่องดื่ม")},
                                                          {QStringLiteral("G02"), QStringLiteral("อาหารแห้ง")},
                                                          {QStringLiteral("G03"), QStringLiteral("ของใช้ในบ้าน")}};

    m_warehouses = {{QStringLiteral("WH01"), QStringLiteral("คลังหน้าร้าน")}, {QStringLiteral("WH02"), QStringLiteral("คลังหลังร้าน")}};
    // The stock loop indexes this list by position: 0..2 are the WH01 shelves picked by item
    // group, 3 is the front counter and 4..6 are the WH02 zones. Reordering it moves stock.
    m_locations = {{QStringLiteral("WH01-A1"), QStringLiteral("ชั้น A1 เครื่องดื่ม")},
                   {QStringLiteral("WH01-A2"), QStringLiteral("ชั้น A2 อาหารแห้ง")},
                   {QStringLiteral("WH01-A3"), QStringLiteral("ชั้น A3 ของใช้")},
                   {QStringLiteral("WH01-FRONT"), QStringLiteral("หน้าเคาน์เตอร์")},
                   {QStringLiteral("WH02-B1"), QStringLiteral("โซน B1")},
                   {QStringLiteral("WH02-B2"), QStringLiteral("โซน B2")},
                   {QStringLiteral("WH02-COLD"), QStringLiteral("ห้องเย็น")}};

    // Every roll below draws from this one sequence, so adding, removing or reordering a roll
    // changes all later prices and quantities.
    Dice dice;
    int serial = 1;
    for (const Base &base : bases) {
        for (const char *variant : variants) {
            Item item;
            item.code = QStringLiteral("P%1").arg(serial, 5, 10, QLatin1Char('0'));
            // For serial 1: 100000000 + 7919 = 100007919, so the twelve digits are 885100007919
            // before the check digit. With at most 308 serials the product never reaches the
            // modulus, so the part stays nine digits and left(12) keeps it whole.
            item.barcode = ean13(QStringLiteral("885%1").arg(100000000 + serial * 7919 % 900000000, 9, 10, QLatin1Char('0')).left(12));
            item.name = QString::fromUtf8(base.name) + u' ' + QString::fromUtf8(variant);
            item.unitCode = QString::fromLatin1(base.unit);
            item.unitName = unitNames.at(item.unitCode);
            item.groupCode = QString::fromLatin1(base.group);
            item.groupName = groupNames.at(item.groupCode);
            // Price is the base plus 0..9, and cost is 70% of it rounded; for example, 15 gives
            // 10.5, which std::round makes 11.
            item.price = base.price + dice.roll(10);
            item.cost = std::round(item.price * 0.7);
            // Each of the four extra prices is 0 one time in three; otherwise it is the price
            // minus 1, 2, 3 or 4 by level.
            for (int level = 0; level < 4; ++level)
                item.extra[level] = dice.roll(3) == 0 ? 0 : item.price - (level + 1);
            // Price tiers are set only on every 25th item: P00025, P00050 and so on.
            item.tiers = serial % 25 == 0;
            // Minimum stock is 5..14, and the maximum lies 40..99 above it.
            item.minStock = 5 + dice.roll(10);
            item.maxStock = item.minStock + 40 + dice.roll(60);
            m_items.push_back(item);

            // Each item always gets its WH01 shelf row first, then possibly a front-counter row
            // with 0..11 and possibly a WH02 row with 0..199. getActiveItemList lists only that
            // first row.
            const int shelf = item.groupCode == u"G01" ? 0 : item.groupCode == u"G02" ? 1 : 2;
            auto &stock = m_stock[item.code];
            stock.push_back({QStringLiteral("WH01"), m_locations[size_t(shelf)].first, double(dice.roll(60))});
            if (dice.roll(3) == 0)
                stock.push_back({QStringLiteral("WH01"), QStringLiteral("WH01-FRONT"), double(dice.roll(12))});
            if (dice.roll(2) == 0)
                stock.push_back({QStringLiteral("WH02"), m_locations[size_t(4 + dice.roll(3))].first, double(dice.roll(200))});
            ++serial;
        }
    }

    // A few sample pictures: plain colour squares stand in for photos.
    for (int i = 0; i < 12; ++i) {
        // Twelve 240x240 squares with hues 30 degrees apart are saved as JPEG at quality 80. They
        // go to items 0, 13, ..., 143, that is P00001, P00014, up to P00144.
        QImage picture(240, 240, QImage::Format_RGB32);
        picture.fill(QColor::fromHsv((i * 30) % 360, 120, 230));
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "JPEG", 80);
        m_pictures[m_items[size_t(i * 13)].code] = jpeg;
        m_pictureDates[m_items[size_t(i * 13)].code] = QStringLiteral("2026-12-01 09:00:00");
    }

    const char *customers[][3] = {{"C0001", "ร้านป้าแดงของชำ", "ซอยวัดใหม่ ต.บางพลี"},
                                  {"C0002", "คุณสมศรี ใจดี", "หมู่บ้านสุขสันต์ 12/3"},
                                  {"C0003", "โรงเรียนบ้านหนองบัว", "ต.หนองบัว อ.เมือง"},
                                  {"C0004", "ร้านก๋วยเตี๋ยวเจ๊หมวย", "ตลาดสดเทศบาล"},
                                  {"C0005", "หอพักสุขใจ", "ถ.มิตรภาพ"}};
    for (int i = 0; i < 5; ++i) {
        // PriceSeq is null for the second customer and is the index 0, 2, 3 or 4 for the others.
        Json customer = {{"CustomerCode", customers[i][0]}, {"CustomerName", customers[i][1]},
                         {"PriceSeq", i == 1 ? Json(nullptr) : Json(i)}, {"Address1", customers[i][2]}, {"Address2", ""}};
        m_customers.push_back(customer);
    }
    const char *suppliers[][3] = {{"S0001", "บริษัท เครื่องดื่มไทย จำกัด", "02-111-2222"},
                                  {"S0002", "ห้างหุ้นส่วน ข้าวทองการค้า", "035-222-333"},
                                  {"S0003", "บริษัท ของใช้ดี จำกัด", "02-333-4444"},
                                  {"S0004", "ร้านส่งเจริญพาณิชย์", "081-234-5678"}};
    for (const auto &s : suppliers)
        m_suppliers.push_back({{"SupplierCode", s[0]}, {"SupplierName", s[1]}, {"Phone", s[2]}, {"Address1", "กรุงเทพฯ"}});

    // One count document over the drinks and dry goods shelves of the front warehouse.
    qint64 running = 1;
    // Only the first 60 WH01-A1 and WH01-A2 rows in item order enter the document, numbered 1..60,
    // with nothing counted yet. A running number above zero marks a planned line, while 0 marks
    // excess lines added later.
    for (const Item &item : m_items) {
        for (const Stock &stock : m_stock[item.code]) {
            if (stock.warehouse == u"WH01" && (stock.location == u"WH01-A1" || stock.location == u"WH01-A2") && running <= 60)
                m_countLines.push_back({item.code, stock.location, stock.onhand, 0, QString(), running++});
        }
    }
}

// A linear scan that returns the first item whose barcode matches exactly or whose code matches
// ignoring case. Quick-added items use their code as barcode, so either form finds them. Returns
// null when nothing matches.
const SampleShop::Item *SampleShop::findItem(const QString &codeOrBarcode) const
{
    for (const Item &item : m_items) {
        if (item.barcode == codeOrBarcode || item.code.compare(codeOrBarcode, Qt::CaseInsensitive) == 0)
            return &item;
    }
    return nullptr;
}

// An unknown code is returned as itself, so replies still show something in the name field.
QString SampleShop::warehouseName(const QString &code) const
{
    for (const auto &[c, name] : m_warehouses) {
        if (c == code)
            return name;
    }
    return code;
}

QString SampleShop::locationName(const QString &code) const
{
    for (const auto &[c, name] : m_locations) {
        if (c == code)
            return name;
    }
    return code;
}

Json SampleShop::itemJson(const Item &item) const
{
    return {{"ItemCode", text(item.code)},         {"ItemDescription1", text(item.name)}, {"ItemDescription2", text(item.barcode)},
            {"UnitCode", text(item.unitCode)},     {"UnitName", text(item.unitName)},     {"ItemGroupCode", text(item.groupCode)},
            {"ItemGroupName", text(item.groupName)}, {"CostUnit", item.cost},             {"PriceUnit", item.price},
            {"MinStock", item.minStock},           {"MaxStock", item.maxStock},           {"IsActive", true},
            {"ExtraPrice1", item.extra[0]},        {"ExtraPrice2", item.extra[1]},        {"ExtraPrice3", item.extra[2]},
            {"ExtraPrice4", item.extra[3]},        {"EnablePriceLevel", item.tiers}};
}

Json SampleShop::inventoryRow(const Item &item, const Stock &stock) const
{
    // The counter is shared by every call and every request, so InventId values keep growing and
    // the same stock row gets a new id each time it is listed.
    static qint64 ids = 0;
    // An item has a picture exactly when m_pictures holds its code; m_pictureDates is set
    // alongside it, so at() finds the date. IsDefaultLocation is true for the A1 to A3 shelf rows,
    // judged by suffix.
    const bool picture = m_pictures.count(item.code) > 0;
    return {{"InventId", ++ids},
            {"WhouseCode", text(stock.warehouse)},
            {"WhouseName", text(warehouseName(stock.warehouse))},
            {"LocationCode", text(stock.location)},
            {"LocationName", text(locationName(stock.location))},
            {"OnhandQty", stock.onhand},
            {"ItemCode", text(item.code)},
            {"ItemDescription1", text(item.name)},
            {"ItemDescription2", text(item.barcode)},
            {"UnitCode", text(item.unitCode)},
            {"UnitName", text(item.unitName)},
            {"ItemGroupCode", text(item.groupCode)},
            {"ItemGroupName", text(item.groupName)},
            {"CostUnit", item.cost},
            {"PriceUnit", item.price},
            {"MinStock", item.minStock},
            {"MaxStock", item.maxStock},
            {"IsActive", true},
            {"IsDefaultLocation", stock.location.endsWith(u"A1") || stock.location.endsWith(u"A2") || stock.location.endsWith(u"A3")},
            {"HasImage", picture},
            {"ImageDate", picture ? Json(text(m_pictureDates.at(item.code))) : Json(nullptr)}};
}

Json SampleShop::countLineJson(const CountLine &line) const
{
    // If findItem finds nothing, the text fields become null and priceUnit becomes 0. diffQty is
    // counted minus on hand; for example, 12 counted against 15 gives -3.
    const Item *item = findItem(line.itemCode);
    const bool picture = m_pictures.count(line.itemCode) > 0;
    // A running number of 0 always shows as EXCESS; otherwise an empty countedDate means PENDING
    // and any saved count means COUNTED.
    return {{"stockCountOrderNumber", "SC2612-001"},
            {"itemCode", text(line.itemCode)},
            {"itemDescription1", item ? text(item->name) : Json(nullptr)},
            {"groupName", item ? text(item->groupName) : Json(nullptr)},
            {"unitName", item ? text(item->unitName) : Json(nullptr)},
            {"locationCode", text(line.location)},
            {"locationName", text(locationName(line.location))},
            {"priceUnit", item ? item->price : 0.0},
            {"onhandQty", line.onhand},
            {"countedQty", line.counted},
            {"diffQty", line.counted - line.onhand},
            {"countedDate", text(line.countedDate)},
            {"status", line.running == 0 ? "EXCESS" : (line.countedDate.isEmpty() ? "PENDING" : "COUNTED")},
            {"stockCountRunning", line.running},
            {"HasImage", picture},
            {"ImageDate", picture ? Json(text(m_pictureDates.at(line.itemCode))) : Json(nullptr)}};
}

Json SampleShop::snapshot() const
{
    // The till moves on every 15 seconds: standby, a running sale, then payment by QR.
    const qint64 slot = QDateTime::currentSecsSinceEpoch() / 15;
    // The slot changes every 15 seconds and doubles as the version, so a display polling with the
    // last version sees a change exactly when the slot rolls over. The phase cycles through 0, 1
    // and 2 every 45 seconds.
    const int phase = int(slot % 3);
    Json snap = {{"version", slot}, {"state", phase == 0 ? "IDLE" : phase == 1 ? "SALE" : "PAYMENT"},
                 {"company_name", "ร้านสมใจมินิมาร์ท"}, {"customer_name", phase == 0 ? "" : "คุณสมศรี ใจดี"}};
    Json items = Json::array();
    // The three lines are fixed, and the totals below are their sum written out: 2 × 15.5 + 185 +
    // 3 × 12 = 252, less the 1.00 discount, gives 251.
    if (phase != 0) {
        items.push_back({{"item_code", "P00001"}, {"description", text(m_items[0].name)}, {"qty", 2.0}, {"price", 15.5}, {"discount", 1.0}});
        items.push_back({{"item_code", "P00020"}, {"description", text(m_items[19].name)}, {"qty", 1.0}, {"price", 185.0}, {"discount", 0.0}});
        items.push_back({{"item_code", "P00100"}, {"description", text(m_items[99].name)}, {"qty", 3.0}, {"price", 12.0}, {"discount", 0.0}});
    }
    snap["items"] = items;
    snap["total_price"] = phase == 0 ? "" : "252.00";
    snap["discount_total"] = phase == 0 ? "" : "1.00";
    snap["grand_total"] = phase == 0 ? "" : "251.00";
    // The payment fields are filled only in phase 2 and are empty strings otherwise.
    snap["payment_type"] = phase == 2 ? "TRANSFER" : "";
    snap["cash"] = phase == 2 ? "251.00" : "";
    snap["change"] = phase == 2 ? "0.00" : "";
    snap["promptpay_payload"] = phase == 2 ? "00020101021229370016A000000677010111011300668123456785802TH5303764540625"
                                             "1.006304ABCD"
                                           : "";
    snap["promptpay_amount"] = phase == 2 ? "251.00 บาท" : "";
    return snap;
}

FakeShopPc::Handler SampleShop::slowly(FakeShopPc &pc, FakeShopPc::Handler handler)
{
    // When m_workDelay is positive, the request is captured by value into a timer callback that
    // runs later on pc's event loop. The caller gets noAnswer at once, and the handler's own reply
    // is dropped. The delay is read per request, and zero or less runs the handler immediately.
    // Tying the timer to pc drops the callback if pc goes first; this object must outlive pending
    // timers as well.
    return [this, &pc, handler](const FakeRequest &request) {
        if (m_workDelay.count() <= 0)
            return handler(request);
        QTimer::singleShot(m_workDelay, &pc, [handler, request] { handler(request); });
        return FakeReply::noAnswer();
    };
}

void SampleShop::installHandlers(FakeShopPc &pc)
{
    // Envelope code "100" marks success and "200" a refusal in most handlers below.
    pc.on(QStringLiteral("testConnectDB"), [](const FakeRequest &) { return FakeReply::envelope(QStringLiteral("100"), QStringLiteral("connected")); });

    pc.on(QStringLiteral("login"), [](const FakeRequest &request) {
        const Json body = request.json();
        const QString user = str(body.value("usercode", Json()));
        const QString password = str(body.value("password", Json()));
        // Only the two accepted user codes with password 1234 get in. The reply returns the same
        // fixed password and API key for both.
        if (password != u"1234" || (user != u"admin" && user != u"somchai"))
            return FakeReply::envelope(QStringLiteral("200"), QStringLiteral("รหัสผู้ใช้หรือรหัสผ่านไม่ถูกต้อง"));
        const bool admin = user == u"admin";
        return ok({{"UserCode", text(user)},
                   {"FirstName", admin ? "ผู้ดูแล" : "สมชาย"},
                   {"LastName", admin ? "ระบบ" : "ใจดี"},
                   {"Password", "1234"},
                   {"UserGroupCode", admin ? "ADMIN" : "STAFF"},
                   {"UserGroupName", admin ? "ผู้ดูแลระบบ" : "พนักงานขาย"},
                   {"APIKey", "sample-api-key"},
                   {"LineNotifyToken", ""},
                   {"LineBotUserId", nullptr}});
    });

    pc.on(QStringLiteral("getWarehouses"), [this](const FakeRequest &) {
        Json list = Json::array();
        for (const auto &[code, name] : m_warehouses)
            list.push_back({{"WhouseCode", text(code)}, {"WhouseName", text(name)}});
        return ok(list);
    });

    // With activeOnly, only the first stock row of each item is listed, giving one row per item.
    // Otherwise every location row is listed, so a built item appears up to three times.
    const auto allRows = [this](bool activeOnly) {
        Json list = Json::array();
        for (const Item &item : m_items) {
            for (const Stock &stock : m_stock[item.code]) {
                list.push_back(inventoryRow(item, stock));
                if (activeOnly)
                    break;
            }
        }
        return ok(list);
    };
    pc.on(QStringLiteral("getStockBalanceSummary"), [allRows](const FakeRequest &) { return allRows(false); });
    pc.on(QStringLiteral("getActiveItemList"), [allRows](const FakeRequest &) { return allRows(true); });

    // Shared by two operations. An unknown item gives an empty list rather than an error, and an
    // empty warehouse_code lists every location.
    const auto itemRows = [this](const FakeRequest &request) {
        const Json body = request.json();
        const QString warehouse = str(body.value("warehouse_code", Json()));
        const Item *item = findItem(str(body.value("item_code", Json())));
        Json list = Json::array();
        if (item) {
            for (const Stock &stock : m_stock[item->code]) {
                if (warehouse.isEmpty() || stock.warehouse == warehouse)
                    list.push_back(inventoryRow(*item, stock));
            }
        }
        return ok(list);
    };
    pc.on(QStringLiteral("getStockBalanceByItemLocation"), itemRows);
    pc.on(QStringLiteral("getInventoryByItemCode"), itemRows);

    pc.on(QStringLiteral("getProductsByBarcode"), [this](const FakeRequest &request) {
        const Item *item = findItem(str(request.json().value("barcode", Json())));
        // A miss still answers with code "100" and a message, not "200".
        if (!item)
            return FakeReply::envelope(QStringLiteral("100"), QStringLiteral("ไม่พบสินค้า"));
        return ok(itemJson(*item));
    });

    pc.on(QStringLiteral("receiveResolveLocation"), [this](const FakeRequest &request) {
        const Json body = request.json();
        const QString warehouse = str(body.value("warehouse_code", Json()));
        const Item *item = findItem(str(body.value("item_code", Json())));
        if (item) {
            // The first stock row in the requested warehouse is reported as the last receive
            // location. If there is none, the reply has empty codes and Source NONE.
            for (const Stock &stock : m_stock[item->code]) {
                if (stock.warehouse == warehouse)
                    return ok({{"LocationCode", text(stock.location)}, {"LocationName", text(locationName(stock.location))}, {"Source", "LAST_RECEIVE"}});
            }
        }
        return ok({{"LocationCode", ""}, {"LocationName", ""}, {"Source", "NONE"}});
    });

    pc.on(QStringLiteral("getCustomers"), [this](const FakeRequest &) { return ok(Json(m_customers)); });
    pc.on(QStringLiteral("getSuppliers"), [this](const FakeRequest &) { return ok(Json(m_suppliers)); });

    pc.on(QStringLiteral("pendingOrderGetList"), [this](const FakeRequest &request) {
        const Json body = request.json();
        Json list = Json::array();
        for (const Json &order : m_orders) {
            // All three fields are compared as JSON values, so a key missing on either side is
            // null and matches only null. The filter keys are snake case, while pendingOrderCreate
            // stores the PascalCase fields of its body.
            if (order["DeviceId"] == body.value("device_id", Json()) && order["DocType"] == body.value("doc_type", Json())
                && order["WhouseCode"] == body.value("warehouse_code", Json())) {
                Json row = order;
                row.erase("DeviceId");
                row.erase("WhouseCode");
                list.push_back(row);
            }
        }
        return ok(list);
    });

    // Because this runs through slowly(), with a work delay the order is stored only after the
    // delay and the client gets no reply.
    pc.on(QStringLiteral("pendingOrderCreate"), slowly(pc, [this](const FakeRequest &request) {
        const Json body = request.json();
        const Json &items = body.value("Items", Json::array());
        // An absent or empty Items array is refused before an order number is used up.
        if (!items.is_array() || items.empty())
            return FakeReply::envelope(QStringLiteral("200"), QStringLiteral("ไม่มีรายการสินค้าในออเดอร์"));
        double total = 0;
        // For example, lines of 2 × 15.5 and 1 × 185 give 216; a missing Qty or EstimatedPrice
        // counts as 0.
        for (const Json &line : items)
            total += line.value("Qty", 0.0) * line.value("EstimatedPrice", 0.0);
        const bool receive = body.value("DocType", Json()) == "RECEIVE";
        // RO is used for receive documents and SO for everything else, followed by the day and a
        // four-digit counter that keeps counting across days.
        const QString number = QStringLiteral("%1%2-%3").arg(receive ? u"RO" : u"SO").arg(QDate::currentDate().toString(QStringLiteral("yyMMdd"))).arg(m_nextOrder++, 4, 10, QLatin1Char('0'));
        QString customerName, supplierName;
        // An unknown or absent code leaves the name empty; if several entries matched, the last
        // one would win.
        for (const Json &c : m_customers) {
            if (c["CustomerCode"] == body.value("CustomerCode", Json()))
                customerName = str(c["CustomerName"]);
        }
        for (const Json &s : m_suppliers) {
            if (s["SupplierCode"] == body.value("SupplierCode", Json()))
                supplierName = str(s["SupplierName"]);
        }
        // New orders start as PENDING. DeviceId and WhouseCode are kept only for the list filter,
        // which strips them again.
        m_orders.push_back({{"OrderNo", text(number)},
                            {"OrderDate", text(QDateTime::currentDateTime().toString(Qt::ISODate))},
                            {"Status", "PENDING"},
                            {"DocType", body.value("DocType", Json())},
                            {"CustomerCode", body.value("CustomerCode", Json())},
                            {"CustomerName", text(customerName)},
                            {"SupplierCode", body.value("SupplierCode", Json())},
                            {"SupplierName", text(supplierName)},
                            {"UserCode", body.value("UserCode", Json())},
                            {"ItemCount", items.size()},
                            {"EstimatedTotal", total},
                            {"ReferNumber", nullptr},
                            {"DeviceId", body.value("DeviceId", Json())},
                            {"WhouseCode", body.value("WhouseCode", Json())}});
        return FakeReply::envelope(QStringLiteral("100"), QStringLiteral("บันทึกออเดอร์แล้ว"), text(number));
    }));

    pc.on(QStringLiteral("pendingOrderCancel"), [this](const FakeRequest &request) {
        const Json body = request.json();
        for (Json &order : m_orders) {
            if (order["OrderNo"] == body.value("order_no", Json())) {
                // Only a PENDING order can be cancelled, so a second cancel of the same number is
                // refused.
                if (order["Status"] != "PENDING")
                    return FakeReply::envelope(QStringLiteral("200"), QStringLiteral("ออเดอร์นี้ยกเลิกไม่ได้แล้ว"));
                order["Status"] = "CANCELLED";
                return FakeReply::envelope(QStringLiteral("100"));
            }
        }
        return FakeReply::envelope(QStringLiteral("200"), QStringLiteral("ไม่พบออเดอร์"));
    });

    pc.on(QStringLiteral("stockCountGetMasterLocation"), [this](const FakeRequest &request) {
        const QString warehouse = request.queryValue(QStringLiteral("warehouseCode"));
        Json list = Json::array();
        for (const auto &[code, name] : m_locations) {
            // Requiring the dash keeps WH01 from matching codes that merely start with WH01; an
            // empty warehouseCode matches none of the listed codes.
            if (code.startsWith(warehouse + u'-'))
                list.push_back({{"warehouseCode", text(warehouse)}, {"warehouseName", text(warehouseName(warehouse))},
                                {"locationCode", text(code)}, {"locationName", text(name)}});
        }
        return ok(list);
    });

    pc.on(QStringLiteral("stockCountGetOrderList"), [](const FakeRequest &request) {
        // Only WH01 has a count document, and it is dated today on every call.
        if (request.queryValue(QStringLiteral("warehouseCode")) != u"WH01")
            return ok(Json::array());
        return ok(Json::array({{{"warehouseCode", "WH01"}, {"orderNumber", "SC2612-001"}, {"orderDate", text(today())},
                                {"stockCountType", "PARTIAL"}, {"orderStatus", "OPEN"}, {"remark", "ตรวจนับชั้นเครื่องดื่มและอาหารแห้ง"}}}));
    });

    pc.on(QStringLiteral("stockCountGetLocationList"), [this](const FakeRequest &) {
        Json list = Json::array();
        // Progress counts planned lines only (running > 0), so excess lines never change totalLine
        // or countedLine. A location with no planned lines would show DONE, since 0 equals 0.
        for (const char *code : {"WH01-A1", "WH01-A2"}) {
            qint64 total = 0, counted = 0;
            for (const CountLine &line : m_countLines) {
                if (line.location == QLatin1String(code) && line.running > 0) {
                    ++total;
                    counted += line.countedDate.isEmpty() ? 0 : 1;
                }
            }
            list.push_back({{"warehouseCode", "WH01"}, {"warehouseName", text(warehouseName(QStringLiteral("WH01")))},
                            {"orderNumber", "SC2612-001"}, {"locationCode", code}, {"locationName", text(locationName(QLatin1String(code)))},
                            {"countedLine", counted}, {"totalLine", total},
                            {"lineStatus", counted == total ? "DONE" : counted > 0 ? "COUNTING" : "WAITING"}});
        }
        return ok(list);
    });

    pc.on(QStringLiteral("stockCountGetItemByLocation"), [this](const FakeRequest &request) {
        const QString location = request.queryValue(QStringLiteral("locationCode"));
        Json list = Json::array();
        // Unlike the location summary, this list includes excess lines saved at the location.
        for (const CountLine &line : m_countLines) {
            if (line.location == location)
                list.push_back(countLineJson(line));
        }
        return ok(list);
    });

    pc.on(QStringLiteral("stockCountGetItemByBarcode"), [this](const FakeRequest &request) {
        const QString location = request.queryValue(QStringLiteral("locationCode"));
        const Item *item = findItem(request.queryValue(QStringLiteral("itemCode")));
        // An unknown item answers code "100" with a message, not "200".
        if (!item)
            return FakeReply::envelope(QStringLiteral("100"), QStringLiteral("ไม่พบสินค้า"));
        for (const CountLine &line : m_countLines) {
            if (line.itemCode == item->code && line.location == location)
                return ok(countLineJson(line));
        }
        // Known item, not in the document here: offered as an excess line.
        return ok(countLineJson({item->code, location, 0, 0, QString(), 0}));
    });

    const auto save = [this](const FakeRequest &request) {
        const QString location = request.queryValue(QStringLiteral("locationCode"));
        const QString code = request.queryValue(QStringLiteral("itemCode"));
        // A missing or non-numeric countQty reads as 0.
        const double qty = request.queryValue(QStringLiteral("countQty")).toDouble();
        for (CountLine &line : m_countLines) {
            // A line is found by the exact item code and location, not through findItem, so
            // itemCode must be the item code itself.
            if (line.itemCode == code && line.location == location) {
                // As the PC program does: each saved count adds to the line's counted figure.
                line.counted += qty;
                line.countedDate = QDateTime::currentDateTime().toString(Qt::ISODate);
                return ok(countLineJson(line));
            }
        }
        // A known item with no line here becomes a stored excess line with 0 on hand and running
        // 0. Later saves at the same location then add to it.
        if (!findItem(code))
            return FakeReply::envelope(QStringLiteral("200"), QStringLiteral("ไม่พบสินค้า"));
        m_countLines.push_back({code, location, 0, qty, QDateTime::currentDateTime().toString(Qt::ISODate), 0});
        return ok(countLineJson(m_countLines.back()));
    };
    pc.on(QStringLiteral("stockCountSaveCount"), slowly(pc, save));
    pc.on(QStringLiteral("stockCountSaveExcess"), slowly(pc, save));

    pc.on(QStringLiteral("quickAddGetMasterData"), [](const FakeRequest &) {
        return ok({{"AllowQuickAdd", true},
                   {"AllowSetPrice", true},
                   {"Units", Json::array({{{"UnitCode", "PCS"}, {"Description", "ชิ้น"}}, {{"UnitCode", "BTL"}, {"Description", "ขวด"}},
                                          {{"UnitCode", "PACK"}, {"Description", "แพ็ค"}}})},
                   {"ItemGroups", Json::array({{{"ItemGroupCode", "G01"}, {"Description", "เครื่องดื่ม"}},
                                               {{"ItemGroupCode", "G02"}, {"Description", "อาหารแห้ง"}},
                                               {{"ItemGroupCode", "G03"}, {"Description", "ของใช้ในบ้าน"}}})}});
    });

    pc.on(QStringLiteral("quickAddCreateItem"), [this](const FakeRequest &request) {
        const Json body = request.json();
        QString code = str(body.value("ItemCode", Json())).trimmed();
        // The duplicate check runs on the trimmed code before a blank code is replaced. It also
        // matches barcodes and codes in any case.
        if (findItem(code))
            return FakeReply::envelope(QStringLiteral("200"), QStringLiteral("รหัสสินค้านี้มีอยู่แล้ว"));
        if (code.isEmpty())
            code = QStringLiteral("N%1").arg(m_items.size() + 1, 5, 10, QLatin1Char('0'));
        Item item;
        item.code = code;
        // The code doubles as the barcode, and the unit and group codes stand in for their names.
        item.barcode = code;
        item.name = str(body.value("ItemName", Json()));
        item.unitCode = str(body.value("UnitCode", Json()));
        item.unitName = item.unitCode;
        item.groupCode = str(body.value("ItemGroupCode", Json()));
        item.groupName = item.groupCode;
        item.price = body.value("Price", 0.0);
        item.cost = body.value("CostUnit", 0.0);
        m_items.push_back(item);
        // Each new item starts with one empty front-counter row, so it appears in stock lists.
        m_stock[code].push_back({QStringLiteral("WH01"), QStringLiteral("WH01-FRONT"), 0});
        return ok({{"ItemCode", text(code)}});
    });

    pc.on(QStringLiteral("updateProductImage"), [this](const FakeRequest &request) {
        const Json body = request.json();
        const QString code = str(body.value("ItemCode", Json()));
        // The request is refused with the same reply whether the item is unknown or the decoded
        // bytes are not an image QImage can read. The bytes are stored as sent, not re-encoded.
        const QByteArray jpeg = QByteArray::fromBase64(str(body.value("ImageBase64", Json())).toLatin1());
        if (!findItem(code) || QImage::fromData(jpeg).isNull())
            return FakeReply::envelope(QStringLiteral("200"), QStringLiteral("รูปภาพไม่ถูกต้อง"));
        m_pictures[code] = jpeg;
        m_pictureDates[code] = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return FakeReply::envelope(QStringLiteral("100"));
    });

    pc.on(QStringLiteral("getItemThumbnail"), [this](const FakeRequest &request) {
        // The lookup uses the exact item code, so a barcode or different casing finds no picture.
        const auto it = m_pictures.find(request.queryValue(QStringLiteral("itemCode")));
        if (it == m_pictures.end())
            return FakeReply::raw(404, QByteArrayLiteral("no picture"), QByteArrayLiteral("text/plain"));
        return FakeReply::raw(200, it->second, QByteArrayLiteral("image/jpeg"));
    });

    pc.on(QStringLiteral("customerDisplayGetState"), [this](const FakeRequest &request) {
        const Json snap = snapshot();
        // A missing lastVersion reads as 0, so a first poll always gets the full state; later
        // polls get data only after the 15-second slot has moved on.
        const bool changed = request.queryValue(QStringLiteral("lastVersion")).toLongLong() != snap["version"].get<qint64>();
        Json answer = {{"result_code", "100"}, {"message", ""}, {"changed", changed}, {"pc_version", "26.0.8.2"}};
        if (changed)
            answer["data"] = snap;
        return FakeReply::json(answer);
    });
}

} // namespace quelmar
