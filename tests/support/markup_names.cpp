/*
 * Builds the markup-name fixtures. MarkupWitness serves a loopback port and a temporary PNG that
 * is watched with inotify on Linux, and name() points img tags at both, so a test can see whether
 * any page fetched them. The two answerEverythingWithName overloads register one name in every
 * shown text of a FakeShopPc or FakeCloudApi, both building their item rows through namedItem.
 * signInBothRoads then signs a TestApp in on both with that name. A test builds the witness and
 * answers, signs in, then reads requests() and fileOpened().
 */
#include "markup_names.h"

#include "cloud_sign_in.h"
#include "every_shop_answer.h"
#include "fake_cloud_api.h"
#include "fake_shop_pc.h"
#include "providers/app_state.h"
#include "test_app.h"
#include "wifi_sign_in.h"

#include <QImage>
#include <QTcpSocket>
#include <QUrl>

#ifdef Q_OS_LINUX
#include <sys/inotify.h>
#include <unistd.h>
#endif

namespace quelmar {

MarkupWitness::MarkupWitness()
{
    // Each socket is taken, parented to the server so it lives and dies with it, and counted.
    QObject::connect(&m_port, &QTcpServer::newConnection, &m_port, [this] {
        // Taken and kept open, never answered: a load would wait, not fail and retry.
        while (QTcpSocket *socket = m_port.nextPendingConnection()) {
            socket->setParent(&m_port);
            ++m_connections;
        }
    });
    // Listens on a port chosen by the system, on the same loopback address pictureAddress() names.
    // If listening fails, ready() is false.
    m_port.listen(QHostAddress::LocalHost);
    QImage picture(24, 24, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString path = m_folder.filePath(QStringLiteral("note.png"));
    // If the picture cannot be written, no watch is made, so ready() stays false.
    if (!picture.save(path))
        return;
#ifdef Q_OS_LINUX
    // IN_NONBLOCK lets fileOpened() read without waiting when no event is queued.
    m_watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    // IN_OPEN queues an event on any open of the file, a read included. If the watch cannot be
    // added, the descriptor is closed and -1 marks it absent.
    if (m_watch >= 0 && inotify_add_watch(m_watch, QFile::encodeName(path).constData(), IN_OPEN) < 0) {
        ::close(m_watch);
        m_watch = -1;
    }
#endif
}

MarkupWitness::~MarkupWitness()
{
#ifdef Q_OS_LINUX
    // The descriptor is only closed if it was opened.
    if (m_watch >= 0)
        ::close(m_watch);
#endif
}

bool MarkupWitness::ready() const
{
    // m_watch is only set on Linux, so elsewhere ready() is false.
    return m_port.isListening() && m_watch >= 0;
}

QString MarkupWitness::pictureAddress() const
{
    // The port is the one listen() was given, so each connection to this address reaches m_port.
    return QStringLiteral("http://127.0.0.1:%1/x.png").arg(m_port.serverPort());
}

QString MarkupWitness::fileAddress() const
{
    return QUrl::fromLocalFile(m_folder.filePath(QStringLiteral("note.png"))).toString();
}

QString MarkupWitness::name() const
{
    // The name joins shirtName() with a real bold tag, an already escaped ampersand form and both
    // img tags. A page showing plain text draws all of these characters as they stand.
    return shirtName() + QStringLiteral(" <b>ตัวหนา</b> น้ำ &lt;1 ลิตร <img src=\"") + pictureAddress()
           + QStringLiteral("\"> <img src=\"") + fileAddress() + QStringLiteral("\">");
}

int MarkupWitness::requests()
{
    // Connections can wait here while the event loop has not run; emitting the signal runs the
    // handler now so the count includes them.
    if (m_port.hasPendingConnections())
        Q_EMIT m_port.newConnection();
    return m_connections;
}

bool MarkupWitness::fileOpened()
{
#ifdef Q_OS_LINUX
    // alignas matches the buffer to inotify_event's alignment.
    alignas(inotify_event) char events[4096];
    // All queued events are drained. m_opened stays true afterwards, so later calls still report
    // an open whose event was already read.
    while (m_watch >= 0 && ::read(m_watch, events, sizeof events) > 0)
        m_opened = true;
#endif
    return m_opened;
}

QString shirtName()
{
    return QStringLiteral("เสื้อยืด <S> สีดำ");
}

namespace {

/** The item "8850001" with a picture, as both peers answer it: @p name in every text of it. */
Json namedItem(const std::string &name, const char *warehouseCode)
{
    // One item shape for both peers: a fixed code, price 25 and quantity 5, with HasImage set so
    // pages ask for its picture, and the name in every text field.
    Json item = Json::object();
    item["ItemCode"] = "8850001";
    item["ItemDescription1"] = name;
    item["ItemDescription2"] = name;
    item["UnitCode"] = "PCS";
    item["UnitName"] = name;
    item["ItemGroupCode"] = "G1";
    item["ItemGroupName"] = name;
    item["PriceUnit"] = 25.0;
    item["WhouseCode"] = warehouseCode;
    item["WhouseName"] = name;
    item["LocationName"] = name;
    item["OnhandQty"] = 5.0;
    item["HasImage"] = true;
    item["ImageDate"] = "2026-12-01";
    return item;
}

} // namespace

void answerEverythingWithName(FakeShopPc &pc, const QString &text)
{
    // Starts from answerEverything's replies, then sets the operations below with the name.
    answerEverything(pc);
    // toStdString gives UTF-8, so Thai and the markup characters reach the JSON as written.
    const std::string name = text.toStdString();
    Json item = namedItem(name, "01");
    item["IsActive"] = true;
    item["LocationCode"] = "L1";
    item["IsDefaultLocation"] = true;
    const Json items = Json::array({item});
    // The barcode lookup answers with a single object, while the four list operations below answer
    // with a one-item array.
    pc.reply(QStringLiteral("getProductsByBarcode"), FakeReply::ok(item));
    for (const char *list : {"getStockBalanceSummary", "getActiveItemList", "getStockBalanceByItemLocation", "getInventoryByItemCode"})
        pc.reply(QString::fromLatin1(list), FakeReply::ok(items));
    pc.reply(QStringLiteral("receiveResolveLocation"), FakeReply::ok(Json{{"LocationCode", "R1"}, {"LocationName", name}}));
    pc.reply(QStringLiteral("login"), FakeReply::ok(Json{{"UserCode", "U01"}, {"FirstName", name}, {"LastName", name}}));
    pc.reply(QStringLiteral("getWarehouses"), FakeReply::ok(Json::array({Json{{"WhouseCode", "01"}, {"WhouseName", name}}})));
    pc.reply(QStringLiteral("getCustomers"),
             FakeReply::ok(Json::array({Json{{"CustomerCode", "C1"}, {"CustomerName", name}, {"Address1", name}}})));
    pc.reply(QStringLiteral("getSuppliers"),
             FakeReply::ok(Json::array({Json{{"SupplierCode", "S1"}, {"SupplierName", name}, {"Address1", name}}})));
    pc.reply(QStringLiteral("pendingOrderGetList"),
             FakeReply::ok(Json::array({Json{{"OrderNo", "SO1"}, {"DocType", "SALE"}, {"Status", "PENDING"}, {"ItemCount", 1},
                                             {"CustomerCode", "C1"}, {"CustomerName", name}, {"ReferNumber", name}}})));
    // One location, 1 of 2 lines counted, is shared by the location list and the master location
    // list.
    const Json location{{"warehouseCode", "01"}, {"warehouseName", name}, {"orderNumber", "SC1"}, {"locationCode", "L1"},
                        {"locationName", name}, {"countedLine", 1}, {"totalLine", 2}};
    pc.reply(QStringLiteral("stockCountGetOrderList"),
             FakeReply::ok(Json::array({Json{{"orderNumber", "SC1"}, {"warehouseCode", "01"}, {"remark", name}}})));
    pc.reply(QStringLiteral("stockCountGetLocationList"), FakeReply::ok(Json::array({location})));
    pc.reply(QStringLiteral("stockCountGetMasterLocation"), FakeReply::ok(Json::array({location})));
    // The count item is shared by the by-location list, as an array, and by the barcode lookup and
    // the save, as an object.
    const Json countItem{{"itemCode", "8850001"}, {"itemDescription1", name}, {"groupName", name}, {"unitName", name},
                         {"locationCode", "L1"}, {"locationName", name}, {"onhandQty", 2}, {"countedQty", 1},
                         {"stockCountRunning", 1}, {"HasImage", true}, {"ImageDate", "2026-12-01"}};
    pc.reply(QStringLiteral("stockCountGetItemByLocation"), FakeReply::ok(Json::array({countItem})));
    pc.reply(QStringLiteral("stockCountGetItemByBarcode"), FakeReply::ok(countItem));
    pc.reply(QStringLiteral("stockCountSaveCount"), FakeReply::ok(countItem));
    pc.reply(QStringLiteral("quickAddGetMasterData"),
             FakeReply::ok(Json{{"AllowQuickAdd", true}, {"AllowSetPrice", true},
                                {"Units", Json::array({Json{{"UnitCode", "PCS"}, {"Description", name}}})},
                                {"ItemGroups", Json::array({Json{{"ItemGroupCode", "G1"}, {"Description", name}}})}}));
    // Two of the line at 25 make the 50.00 totals in the display state agree.
    Json line{{"item_code", "8850001"}, {"description", name}, {"qty", 2}, {"price", 25.0}, {"discount", 0}};
    Json display{{"version", 2}, {"state", "SALE"}, {"company_name", name}, {"customer_name", name},
                 {"items", Json::array({line})}, {"total_price", "50.00"}, {"discount_total", "0.00"}, {"grand_total", "50.00"}};
    // The display reply carries its own result_code envelope through FakeReply::json rather than
    // ok().
    pc.reply(QStringLiteral("customerDisplayGetState"),
             FakeReply::json(Json{{"result_code", "100"}, {"changed", true}, {"pc_version", "26.1.0.0"}, {"data", display}}));
}

void answerEverythingWithName(FakeCloudApi &cloud, const QString &text)
{
    const std::string name = text.toStdString();
    // The cloud row starts from the same item shape with warehouse WH01, then adds limits, cost
    // and price fields and the supplier, customer and operation names.
    Json row = namedItem(name, "WH01");
    row["MinStock"] = 2.0;
    row["MaxStock"] = 20.0;
    row["ActualQty"] = 1.0;
    row["BalanceQty"] = 5.0;
    row["ActualDate"] = "15/12/2026 08:30";
    row["TotalCost"] = 10.0;
    row["CostUnit"] = 10.0;
    row["TotalPrice"] = 25.0;
    row["Supplier"] = name;
    row["Customer"] = name;
    row["OperationName"] = name;
    const Json rows = Json::array({row});
    cloud.reply(QStringLiteral("getUserWarehouses"), FakeCloudReply::ok(Json::array({Json{{"WhouseCode", "WH01"}, {"WhouseName", name}}})));
    cloud.reply(QStringLiteral("getStockBalanceSummary"), FakeCloudReply::ok(rows));
    cloud.reply(QStringLiteral("getStockBalanceByItemLocation"), FakeCloudReply::ok(rows));
    cloud.reply(QStringLiteral("getStockBalanceByItem"), FakeCloudReply::ok(row));
    cloud.reply(QStringLiteral("getItemMovement"), FakeCloudReply::ok(rows));
    // The history replies wrap the rows in an object whose date-range text is also the name.
    cloud.reply(QStringLiteral("getReceiveHistory"),
                FakeCloudReply::ok(Json{{"daterangetext", name}, {"totalcost", 10.0}, {"data", rows}}));
    cloud.reply(QStringLiteral("getIssueHistory"),
                FakeCloudReply::ok(Json{{"daterangetext", name}, {"actualqty", 1}, {"totalprice", 25}, {"totaldiscount", 0},
                                        {"totalgrand", 25}, {"data", rows}}));
    // The dashboard has figures only: a gross profit of 15 is the sale value 25 less the cost 10.
    cloud.reply(QStringLiteral("getDashboard"),
                FakeCloudReply::ok(Json{{"TotalInventQuantity", 5.0}, {"TotalSaleValue", 25.0}, {"TotalCost", 10.0},
                                        {"TotalSaleToday", 25.0}, {"TotalDiscount", 0.0}, {"TotalGrossProfit", 15.0}}));
    cloud.reply(QStringLiteral("getMonthlySales"), FakeCloudReply::ok(Json::array({Json{{"month", name}, {"sales", 25.0}}})));
    // One limit row is shared by the min and max answers.
    const Json limit{{"ItemCode", "8850001"}, {"ItemDescription", name}, {"Quantity", 1.0}, {"MinStock", 2.0},
                     {"MaxStock", 20.0}, {"UnitCode", name}, {"ItemGroupName", name}};
    cloud.reply(QStringLiteral("getMinStock"), FakeCloudReply::ok(Json::array({limit})));
    cloud.reply(QStringLiteral("getMaxStock"), FakeCloudReply::ok(Json::array({limit})));
    // The item picture answers 404, so cloud pages go without one.
    cloud.reply(QStringLiteral("getItemImage"), FakeCloudReply::raw(404, QByteArrayLiteral("no picture")));
}

void signInBothRoads(TestApp &app, const FakeShopPc &pc, const FakeCloudApi &cloud, const QString &name)
{
    // Signs in on the PC program with a user and a warehouse named by the name.
    signInWifi(app, pc.baseUrl(),
               {.user = {.userCode = QStringLiteral("U01"), .firstName = name, .lastName = name},
                .warehouse = WifiWarehouseModel{QStringLiteral("01"), name}});
    signInCloud(app, cloud,
                {.companyName = name, .warehouse = ApiWarehouseModel{QStringLiteral("WH01"), name}});
    // The user left in state is rewritten with the name, starting from an empty model when none is
    // set, and stored back.
    ApiUserModel user = app.state().userLogin().value_or(ApiUserModel());
    user.firstName = name;
    user.lastName = name;
    app.state().setUserLogin(user);
}

} // namespace quelmar
