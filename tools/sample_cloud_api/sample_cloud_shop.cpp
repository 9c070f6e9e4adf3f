/*
 * Serves an in-memory shop through FakeCloudApi. The constructor builds 40 items (20 per
 * warehouse) and 180 stock movements over the last sixty days, then registers a handler for each
 * operation. Every operation except Login goes through route and guarded: guarded finds the user
 * from a bearer token or an API key, answers 401 for unknown or worn-out tokens, and hands out a
 * new token after a key-signed JSON reply. Tokens are counted per bearer request in m_tokenUsed
 * and stop working after m_tokenUses uses. The reply builders only read m_items and m_movements,
 * and find locates an item by warehouse and code.
 */
#include "sample_cloud_shop.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QPainter>

#include <cmath>

namespace quelmar {

namespace {

// Used for both the query dates and the reply dates; a string that does not parse gives an invalid
// QDate, which the filters treat as no bound.
const QString dateFormat = QStringLiteral("dd/MM/yyyy");

double money(double value)
{
    // Rounds to cents, e.g. 10.126 becomes 1012.6, rounds to 1013, then 10.13.
    return std::round(value * 100) / 100;
}

std::string s(const QString &text)
{
    return text.toStdString();
}

// guarded adds the token-status header to this reply when a bearer token is unknown or used up.
FakeCloudReply unauthorised()
{
    return FakeCloudReply::json(Json{{"success", false}, {"message", "ไม่ได้รับอนุญาต"}}, 401);
}

// The code serves both as the login name and as the suffix of the user's API key.
struct SampleUser {
    const char *code;
    const char *first;
    const char *last;
    const char *group;
    const char *groupName;
};

const SampleUser users[] = {
    {"admin", "สมศรี", "ใจดี", "01", "ผู้ดูแลระบบ"},
    {"staff", "วิชัย", "ขยัน", "02", "พนักงานคลัง"},
};

// The key depends only on the user code, so it is the same on every run; login hands it out and
// userOf compares against it.
QString apiKeyOf(const QString &user)
{
    return QStringLiteral("sample-key-") + user;
}

const char *const itemNames[] = {
    "น้ำดื่ม 600 มล.", "น้ำอัดลม กระป๋อง", "กาแฟกระป๋อง", "ชาเขียวขวด", "นมจืด 200 มล.", "ขนมปังแผ่น",
    "บะหมี่กึ่งสำเร็จรูป", "ข้าวหอมมะลิ 5 กก.", "น้ำปลา 700 มล.", "ซีอิ๊วขาว", "น้ำมันพืช 1 ลิตร", "น้ำตาลทราย 1 กก.",
    "ไข่ไก่ แผง 30 ฟอง", "สบู่ก้อน", "ยาสีฟัน", "แชมพู 400 มล.", "ผงซักฟอก 1 กก.", "น้ำยาล้างจาน",
    "กระดาษทิชชู่", "ถุงขยะ", "ถ่านไฟฉาย AA", "หลอดไฟ LED", "เทปใส", "ปากกาลูกลื่น",
};
// Items take their group in turn by index, i % 4.
const char *const groups[][2] = {{"BEV", "เครื่องดื่ม"}, {"FOOD", "อาหารแห้ง"}, {"HOME", "ของใช้ในบ้าน"}, {"MISC", "เบ็ดเตล็ด"}};

} // namespace

SampleCloudShop::SampleCloudShop(FakeCloudApi &api, QString password, int tokenUses)
    : m_api(api)
    , m_password(std::move(password))
    , m_tokenUses(tokenUses)
{
    const char *const warehouses[] = {"WH01", "WH02"};
    // Both warehouses reuse the codes ITM-1001 to ITM-1020, so an item is identified only by
    // warehouse and code together.
    for (int w = 0; w < 2; ++w) {
        for (int i = 0; i < 20; ++i) {
            // n counts 0 to 39 across both warehouses, so the same code gets different figures in
            // each.
            const int n = w * 20 + i;
            const auto &group = groups[i % 4];
            // Example for i = 2: barcode 885 followed by 1000015838. Names shift by three for
            // WH02. The first figure lies in 10 to 99, and (n * 53) % 160 lies in 0 to 159 against
            // the bounds 20 and 120, so some items fall below and some above. Every third code (i
            // = 0, 3, ..., 18) has a picture in both warehouses.
            Item item{QString::fromLatin1(warehouses[w]),
                      QStringLiteral("ITM-%1").arg(1001 + i),
                      QStringLiteral("885%1").arg(1000000000 + i * 7919),
                      QString::fromUtf8(itemNames[(i + w * 3) % std::size(itemNames)]),
                      QString::fromLatin1(group[0]),
                      QString::fromUtf8(group[1]),
                      QStringLiteral("EA"),
                      QStringLiteral("ชิ้น"),
                      10.0 + (n * 37 % 90),
                      0,
                      double((n * 53) % 160),
                      20,
                      120,
                      i % 3 == 0};
            // Marks cost up by 35% and rounds to cents, e.g. 31 gives 41.85.
            item.price = std::round(item.cost * 1.35 * 100) / 100;
            m_items.push_back(item);
        }
    }
    // Sixty days of receipts and issues, up to today.
    const QDate today = QDate::currentDate();
    int number = 1;
    // Counting down from day 59 stores movements oldest first with rising reference numbers;
    // getItemMovement relies on this order for its running balances.
    for (int day = 59; day >= 0; --day) {
        for (int k = 0; k < 3; ++k) {
            // Picks item (day * 7 + k * 13) % 40; e.g. day 2, k 1 gives index 27, which is WH02's
            // ITM-1008.
            const Item &item = m_items[size_t((day * 7 + k * 13) % m_items.size())];
            // One movement in three is a receipt.
            const bool receipt = (day + k) % 3 == 0;
            // The quantity is 1 + (day * k) % 12, so k = 0 always moves 1. One counter numbers
            // receipts and issues alike, padded to five digits.
            m_movements.push_back({item.warehouse, item.code, today.addDays(-day), receipt, double(1 + (day * k) % 12),
                                   QStringLiteral("%1-%2").arg(receipt ? u"RC" : u"IV").arg(number++, 5, 10, QLatin1Char('0'))});
        }
    }

    // Registered straight on m_api rather than through route, so signing in needs no key or token.
    m_api.on(QStringLiteral("Login"), [this](const FakeCloudRequest &r) { return login(r); });
    route(QStringLiteral("getUserWarehouses"), [](const FakeCloudRequest &) {
        return FakeCloudReply::ok(Json::array({Json{{"WhouseCode", "WH01"}, {"WhouseName", "คลังหลัก"}},
                                               Json{{"WhouseCode", "WH02"}, {"WhouseName", "สาขาเชียงใหม่"}}}));
    });
    route(QStringLiteral("getDashboard"), [this](const FakeCloudRequest &r) {
        // A missing warehouse becomes an empty string, which matches no item, so every total is
        // zero.
        return dashboard(r.queryValue(QStringLiteral("warehouseCode")).value_or(QString()));
    });
    route(QStringLiteral("getMonthlySales"), [this](const FakeCloudRequest &r) {
        const QString warehouse = r.queryValue(QStringLiteral("warehouseCode")).value_or(QString());
        const char *const months[] = {"ม.ค.", "ก.พ.", "มี.ค.", "เม.ย.", "พ.ค.", "มิ.ย.", "ก.ค.", "ส.ค.", "ก.ย.", "ต.ค.", "พ.ย.", "ธ.ค."};
        Json list = Json::array();
        for (int m = 0; m < 12; ++m)
            list.push_back(Json{{"month", months[m]}, {"sales", 42000.0 + 9000.0 * std::sin(m / 2.0) + (warehouse == u"WH02" ? -15000 : 0) + m * 1250.5}});
        return FakeCloudReply::ok(list);
    });
    route(QStringLiteral("getMinStock"), [this](const FakeCloudRequest &r) {
        const QString warehouse = r.queryValue(QStringLiteral("warehouseCode")).value_or(QString());
        Json list = Json::array();
        for (const Item &item : m_items) {
            // The comparison is strict, so an item exactly at its minimum is not listed; the max
            // list below works the same way.
            if (item.warehouse == warehouse && item.onhand < item.minStock)
                list.push_back(minMaxOf(item));
        }
        return FakeCloudReply::ok(list);
    });
    route(QStringLiteral("getMaxStock"), [this](const FakeCloudRequest &r) {
        const QString warehouse = r.queryValue(QStringLiteral("warehouseCode")).value_or(QString());
        Json list = Json::array();
        for (const Item &item : m_items) {
            if (item.warehouse == warehouse && item.onhand > item.maxStock)
                list.push_back(minMaxOf(item));
        }
        return FakeCloudReply::ok(list);
    });
    // Ignores the query and lists all 40 items from both warehouses.
    route(QStringLiteral("getStockBalanceSummary"), [this](const FakeCloudRequest &) {
        Json list = Json::array();
        for (const Item &item : m_items)
            list.push_back(summaryOf(item));
        return FakeCloudReply::ok(list);
    });
    route(QStringLiteral("getStockBalanceByItem"), [this](const FakeCloudRequest &r) {
        const Item *item = find(r.queryValue(QStringLiteral("warehouseCode")).value_or(QString()),
                                r.queryValue(QStringLiteral("itemCode")).value_or(QString()));
        return item ? FakeCloudReply::ok(summaryOf(*item)) : FakeCloudReply::failure(QStringLiteral("ไม่พบสินค้า"));
    });
    route(QStringLiteral("getStockBalanceByItemLocation"), [this](const FakeCloudRequest &r) {
        const Item *item = find(r.queryValue(QStringLiteral("warehouseCode")).value_or(QString()),
                                r.queryValue(QStringLiteral("itemCode")).value_or(QString()));
        if (!item)
            return FakeCloudReply::failure(QStringLiteral("ไม่พบสินค้า"));
        Json list = Json::array();
        // Each location gets the floor of its share, so the parts can sum to less than the stock:
        // 31 gives 18, 9 and 3, which is 30.
        const double shares[] = {0.6, 0.3, 0.1};
        for (int l = 0; l < 3; ++l) {
            list.push_back(Json{{"InventId", l + 1}, {"WhouseCode", s(item->warehouse)}, {"WhouseName", item->warehouse == u"WH01" ? "คลังหลัก" : "สาขาเชียงใหม่"},
                                {"LocationCode", s(QStringLiteral("A-%1").arg(l + 1, 2, 10, QLatin1Char('0')))},
                                {"LocationName", s(QStringLiteral("ชั้นวาง %1").arg(l + 1))},
                                {"OnhandQty", std::floor(item->onhand * shares[l])}, {"ItemCode", s(item->code)},
                                {"ItemDescription1", s(item->name)}, {"ItemDescription2", nullptr}, {"UnitCode", s(item->unit)},
                                {"UnitName", s(item->unitName)}, {"ItemGroupCode", s(item->group)}, {"ItemGroupName", s(item->groupName)},
                                {"CostUnit", item->cost}, {"PriceUnit", item->price}, {"MinStock", item->minStock},
                                {"MaxStock", item->maxStock}, {"IsActive", true}});
        }
        return FakeCloudReply::ok(list);
    });
    route(QStringLiteral("getItemMovement"), [this](const FakeCloudRequest &r) {
        const QString warehouse = r.queryValue(QStringLiteral("warehouseCode")).value_or(QString());
        const QDate from = QDate::fromString(r.queryValue(QStringLiteral("fromDate")).value_or(QString()), dateFormat);
        const QDate to = QDate::fromString(r.queryValue(QStringLiteral("toDate")).value_or(QString()), dateFormat);
        Json list = Json::array();
        // Each item's running balance starts at 50 the first time it is seen, whatever the item's
        // stored stock.
        QHash<QString, double> balance;
        for (const Movement &m : m_movements) {
            if (m.warehouse != warehouse)
                continue;
            // Movements were built from m_items, which does not change after construction, so find
            // returns an item here.
            const Item *item = find(m.warehouse, m.itemCode);
            const double before = balance.value(m.itemCode, 50);
            const double actual = m.receipt ? m.qty : -m.qty;
            // The balance is updated before the date filter, so movements before fromDate still
            // carry into the opening balance of the first line listed.
            balance[m.itemCode] = before + actual;
            if ((from.isValid() && m.date < from) || (to.isValid() && m.date > to))
                continue;
            list.push_back(Json{{"ReferNumber", s(m.number)}, {"ItemCode", s(m.itemCode)}, {"ItemDescription1", s(item->name)},
                                {"OperationCode", m.receipt ? "RC" : "IV"}, {"OperationName", m.receipt ? "รับสินค้า" : "ขายสินค้า"},
                                {"LastOnhandQty", before}, {"ActualQty", actual}, {"BalanceQty", before + actual},
                                {"ItemGroupCode", s(item->group)}, {"ItemGroupName", s(item->groupName)}, {"ItemDescription2", nullptr},
                                {"PriceUnit", item->price}, {"CostUnit", item->cost}, {"ActualDate", s(m.date.toString(dateFormat))},
                                {"ActualBy", "สมศรี"}, {"Location", "A-01"}, {"Refer1", ""}});
        }
        return FakeCloudReply::ok(list);
    });
    route(QStringLiteral("getReceiveHistory"), [this](const FakeCloudRequest &r) { return history(r, true); });
    route(QStringLiteral("getIssueHistory"), [this](const FakeCloudRequest &r) { return history(r, false); });
    route(QStringLiteral("getItemImage"), [this](const FakeCloudRequest &r) { return itemImage(r); });
}

// Wraps the handler so that it runs only after guarded has accepted the request; the handler is
// copied into the registered lambda.
void SampleCloudShop::route(const QString &operation, std::function<FakeCloudReply(const FakeCloudRequest &)> answer)
{
    m_api.on(operation, [this, answer](const FakeCloudRequest &request) { return guarded(request, answer); });
}

// A bearer token wins over any API key in the same request. An unknown token, or a known one past
// m_tokenUses, sets tokenWornOut. The count goes up before the check, so with 20 uses the 21st
// request fails. An unknown token is never counted.
QString SampleCloudShop::userOf(const FakeCloudRequest &request, bool *tokenWornOut)
{
    *tokenWornOut = false;
    if (const auto token = request.bearer()) {
        const QString user = m_tokenUser.value(*token);
        if (user.isEmpty() || ++m_tokenUsed[*token] > m_tokenUses) {
            *tokenWornOut = true;
            return {};
        }
        return user;
    }
    // The picture address carries the key in its query; the operations send it as a header.
    const QString key = request.header("X-Api-Key") ? QString::fromUtf8(*request.header("X-Api-Key"))
                                                    : request.queryValue(QStringLiteral("apiKey")).value_or(QString());
    for (const SampleUser &user : users) {
        if (key == apiKeyOf(QString::fromLatin1(user.code)))
            return QString::fromLatin1(user.code);
    }
    return {};
}

FakeCloudReply SampleCloudShop::guarded(const FakeCloudRequest &request,
                                        const std::function<FakeCloudReply(const FakeCloudRequest &)> &answer)
{
    m_api.clearLog(); // a long run keeps no history of requests
    bool wornOut = false;
    // wornOut is checked before the empty user, so an expired token gets the status header and not
    // a bare 401.
    const QString user = userOf(request, &wornOut);
    if (wornOut)
        return unauthorised().withHeader("x-api-token-status", "invalid");
    if (user.isEmpty())
        return unauthorised();
    FakeCloudReply reply = answer(request);
    // Only requests signed with the key get a new token, and only on a 200 JSON reply, so pictures
    // and errors never mint one.
    if (!request.bearer() && reply.status == 200 && reply.contentType == "application/json") {
        // Signed in with the two headers: hand out a fresh token for the next requests.
        const QString token = QStringLiteral("sample-token-%1").arg(m_nextToken++);
        m_tokenUser.insert(token, user);
        reply.withHeader("x-api-refreshed-token", token.toUtf8());
    }
    return reply;
}

// Malformed JSON gives a failure reply. The user code matches without regard to case, but the
// password must match exactly; the token it returns starts with no uses counted.
FakeCloudReply SampleCloudShop::login(const FakeCloudRequest &request)
{
    m_api.clearLog();
    Json body;
    try {
        body = request.json();
    } catch (const JsonReadError &) {
        return FakeCloudReply::failure(QStringLiteral("คำขอไม่ถูกต้อง"));
    }
    // Returns an empty string when the body is not an object, or when the key is missing or not a
    // string.
    const auto text = [&body](const char *key) {
        const auto it = body.is_object() ? body.find(key) : body.end();
        return it != body.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
    };
    for (const SampleUser &user : users) {
        if (text("userCode").compare(QString::fromLatin1(user.code), Qt::CaseInsensitive) != 0 || text("password") != m_password)
            continue;
        const QString token = QStringLiteral("sample-token-%1").arg(m_nextToken++);
        m_tokenUser.insert(token, QString::fromLatin1(user.code));
        return FakeCloudReply::ok(Json{{"UserCode", user.code}, {"FirstName", user.first}, {"LastName", user.last},
                                       {"Password", nullptr}, {"UserGroupCode", user.group}, {"UserGroupName", user.groupName},
                                       {"APIKey", s(apiKeyOf(QString::fromLatin1(user.code)))}, {"LineNotifyToken", nullptr},
                                       {"LineBotUserId", nullptr}, {"Token", s(token)}});
    }
    return FakeCloudReply::failure(QStringLiteral("รหัสผู้ใช้หรือรหัสผ่านไม่ถูกต้อง"));
}

// Today's sale counts only issues dated today. In the generated data, day 0 has issues for k = 1
// and k = 2 of quantity 1 each, as long as those items are in this warehouse.
FakeCloudReply SampleCloudShop::dashboard(const QString &warehouse) const
{
    double quantity = 0, cost = 0, saleValue = 0;
    for (const Item &item : m_items) {
        if (item.warehouse != warehouse)
            continue;
        quantity += item.onhand;
        cost += item.onhand * item.cost;
        saleValue += item.onhand * item.price;
    }
    double saleToday = 0, profit = 0;
    for (const Movement &m : m_movements) {
        if (m.warehouse == warehouse && !m.receipt && m.date == QDate::currentDate()) {
            const Item *item = find(m.warehouse, m.itemCode);
            saleToday += m.qty * item->price;
            profit += m.qty * (item->price - item->cost);
        }
    }
    return FakeCloudReply::ok(Json{{"TotalInventQuantity", quantity}, {"TotalSaleValue", money(saleValue)},
                                   {"TotalCost", money(cost)}, {"TotalSaleToday", money(saleToday)}, {"TotalDiscount", 0.0},
                                   {"TotalGrossProfit", money(profit)}});
}

// Filters by warehouse and kind, with an inclusive date range. Receipts are totalled at cost and
// issues at price. The discount is always 0, so totalgrand equals totalprice.
FakeCloudReply SampleCloudShop::history(const FakeCloudRequest &r, bool receipts) const
{
    const QString warehouse = r.queryValue(QStringLiteral("warehouseCode")).value_or(QString());
    const QString fromText = r.queryValue(QStringLiteral("fromDate")).value_or(QString());
    const QString toText = r.queryValue(QStringLiteral("toDate")).value_or(QString());
    const QDate from = QDate::fromString(fromText, dateFormat);
    const QDate to = QDate::fromString(toText, dateFormat);
    Json lines = Json::array();
    double qty = 0, total = 0;
    for (const Movement &m : m_movements) {
        if (m.warehouse != warehouse || m.receipt != receipts || (from.isValid() && m.date < from) || (to.isValid() && m.date > to))
            continue;
        const Item *item = find(m.warehouse, m.itemCode);
        qty += m.qty;
        Json line{{"OrderNumber", s(m.number)}, {"ItemCode", s(item->code)}, {"ItemDescription1", s(item->name)},
                  {"ItemDescription2", nullptr}, {"UnitCode", s(item->unit)}, {"OperationCode", receipts ? "RC" : "IV"},
                  {"OperationName", receipts ? "รับสินค้า" : "ขายสินค้า"}, {"ItemGroupCode", s(item->group)},
                  {"ItemGroupName", s(item->groupName)}, {"ActualQty", m.qty}};
        if (receipts) {
            total += m.qty * item->cost;
            line["CostUnit"] = item->cost;
            line["TotalCost"] = money(m.qty * item->cost);
            line["PriceUnit"] = item->price;
            line["ActualDate"] = s(m.date.toString(dateFormat));
            line["ActualBy"] = "สมศรี";
            line["Supplier"] = "บริษัท ตัวอย่างค้าส่ง จำกัด";
            line["desc1"] = "";
            line["desc2"] = "";
        } else {
            total += m.qty * item->price;
            line["SalesValue"] = money(m.qty * item->price);
            line["TotalPrice"] = money(m.qty * item->price);
            line["CostUnit"] = item->cost;
            line["PriceUnit"] = item->price;
            line["ActualDate"] = s(m.date.toString(dateFormat));
            line["ActualBy"] = "วิชัย";
            line["Customer"] = "ลูกค้าทั่วไป";
        }
        lines.push_back(std::move(line));
    }
    // The date range text repeats the raw query values even when they do not parse.
    Json body{{"daterangetext", s(fromText + QStringLiteral(" - ") + toText)}, {"fromdate", s(fromText)}, {"todate", s(toText)},
              {"actualqty", qty}};
    if (receipts) {
        body["totalcost"] = money(total);
    } else {
        body["totalprice"] = money(total);
        body["totaldiscount"] = 0.0;
        body["totalgrand"] = money(total);
    }
    body["data"] = std::move(lines);
    return FakeCloudReply::ok(body);
}

FakeCloudReply SampleCloudShop::itemImage(const FakeCloudRequest &request) const
{
    const QString code = request.queryValue(QStringLiteral("itemCode")).value_or(QString());
    bool known = false;
    // Matches the code in either warehouse; the picture flag depends only on the code's index, so
    // both warehouses agree.
    for (const Item &item : m_items)
        known = known || (item.code == code && item.hasImage);
    if (!known)
        return FakeCloudReply::raw(404, "no picture");
    // A 160-pixel square whose colour comes from the hash of the code, with a darker rounded box
    // and a white circle on it.
    QImage image(160, 160, QImage::Format_RGB32);
    const QColor colour = QColor::fromHsv(int(qHash(code) % 360), 120, 230);
    image.fill(colour);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour.darker(140));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(30, 40, 100, 90), 14, 14);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(80, 85), 22, 22);
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return FakeCloudReply::raw(200, png, "image/png");
}

// A linear search that returns a pointer into m_items, or nullptr when no item matches both
// warehouse and code.
const SampleCloudShop::Item *SampleCloudShop::find(const QString &warehouse, const QString &code) const
{
    for (const Item &item : m_items) {
        if (item.warehouse == warehouse && item.code == code)
            return &item;
    }
    return nullptr;
}

Json SampleCloudShop::summaryOf(const Item &item)
{
    // Any warehouse other than WH01 gets the second warehouse's name.
    return Json{{"WhouseCode", s(item.warehouse)}, {"WhouseName", item.warehouse == u"WH01" ? "คลังหลัก" : "สาขาเชียงใหม่"},
                {"ItemCode", s(item.code)}, {"Barcode", s(item.barcode)}, {"ItemDescription1", s(item.name)},
                {"ItemDescription2", nullptr}, {"UnitCode", s(item.unit)}, {"UnitName", s(item.unitName)},
                {"ItemGroupCode", s(item.group)}, {"ItemGroupName", s(item.groupName)}, {"CostUnit", item.cost},
                {"PriceUnit", item.price}, {"OnhandQty", item.onhand}, {"MinStock", item.minStock}, {"MaxStock", item.maxStock},
                {"HasImage", item.hasImage}, {"ImageDate", item.hasImage ? Json("2026-03-01T10:00:00") : Json(nullptr)}};
}

// One row shape shared by the minimum and maximum stock lists.
Json SampleCloudShop::minMaxOf(const Item &item)
{
    return Json{{"ItemCode", s(item.code)}, {"Barcode", s(item.barcode)}, {"ItemDescription", s(item.name)},
                {"Quantity", item.onhand}, {"UnitCode", s(item.unit)}, {"UnitCost", item.cost}, {"UnitPrice", item.price},
                {"ItemGroupName", s(item.groupName)}, {"MinStock", item.minStock}, {"MaxStock", item.maxStock}};
}

} // namespace quelmar
