// Pages whose content sits in layouts, loaded with a real shop's amount of data, through a burst
// of window size changes back and forth across every width where a layout switches: the shell's
// navigation (600, 1024), the wide and narrow helpers (700, 1100), the width where a scan page's
// column and the picker's column stop growing, and the width where the location choice stops
// filling the window. The program lives, each page shows the same content afterwards, and a long
// list has made only the rows around the screen, never all of them. It runs in a real window
// system (Xvfb): a burst of resizes does not come out on the offscreen platform.
#include "cloud_shell.h"
#include "cloud_sign_in.h"
#include "fake_cloud_api.h"
#include "fake_shop_pc.h"
#include "frames.h"
#include "transitions.h"
#include "user_input.h"
#include "wifi_sign_in.h"

#include "screens/cloud/iteminfo/item_info_screen_state.h"
#include "screens/cloud/tabs_screen_state.h"
#include "screens/wifi/order/pickers/wifi_order_product_picker_screen_state.h"
#include "screens/wifi/wifi_item_info_screen_state.h"

#include <QtTest>

#include <functional>

using namespace quelmar;

namespace {

constexpr int manyLocations = 400;
constexpr int manyProducts = 3000;

QString locationName(int i)
{
    return QStringLiteral("ชั้นวางสินค้า แถว %1 ช่อง %2 ด้านหลังร้าน ติดประตูทางออกฝั่งซ้าย").arg(i / 10).arg(i % 10);
}

Json cloudItem()
{
    Json r = Json::object();
    r["ItemCode"] = "B7-0000000000001";
    r["ItemDescription1"] = "น้ำดื่มบรรจุขวดพลาสติกใส ขนาด 600 มล. แพ็ค 12 ขวด สำหรับร้านค้าส่งและค้าปลีก";
    r["UnitName"] = "แพ็ค";
    r["ItemGroupName"] = "เครื่องดื่มและน้ำดื่มบรรจุขวด";
    r["WhouseName"] = "คลังสินค้าหลักสาขาสำนักงานใหญ่";
    r["PriceUnit"] = 1234567.5;
    r["OnhandQty"] = 98765432.25;
    r["MinStock"] = 10.0;
    return r;
}

Json cloudLocations()
{
    const char *units[] = {"แพ็ค", "ขวด", "ลัง", "โหล"};
    Json rows = Json::array();
    for (int i = 0; i < manyLocations; ++i) {
        Json r = Json::object();
        r["ItemCode"] = "B7-0000000000001";
        r["WhouseName"] = "คลังสินค้าหลักสาขาสำนักงานใหญ่";
        r["LocationName"] = locationName(i).toStdString();
        r["OnhandQty"] = (i % 7 == 0 ? -1.0 : 1.0) * (1000.0 * i + 0.5);
        r["UnitName"] = units[i % 4];
        rows.push_back(std::move(r));
    }
    return rows;
}

Json wifiProduct()
{
    Json p = Json::object();
    p["ItemCode"] = "A001-0000000000001";
    p["ItemDescription1"] = "น้ำดื่มบรรจุขวดพลาสติกใส ขนาด 600 มล. แพ็ค 12 ขวด สำหรับร้านค้าส่งและค้าปลีก";
    p["ItemDescription2"] = "สินค้าขายดี วางหน้าร้านและหลังร้าน สั่งเพิ่มทุกสัปดาห์";
    p["UnitName"] = "แพ็ค";
    p["ItemGroupName"] = "เครื่องดื่มและน้ำดื่มบรรจุขวด";
    p["PriceUnit"] = 1234567.5;
    p["MinStock"] = 5.0;
    return p;
}

Json wifiStockRow(const QString &code, const QString &name, double qty)
{
    Json r = Json::object();
    r["ItemCode"] = "A001-0000000000001";
    r["ItemDescription1"] = "น้ำดื่มบรรจุขวดพลาสติกใส";
    r["WhouseCode"] = "W1";
    r["WhouseName"] = "คลังสินค้าหลักสาขาสำนักงานใหญ่";
    r["LocationCode"] = code.toStdString();
    r["LocationName"] = name.toStdString();
    r["UnitName"] = "แพ็ค";
    r["OnhandQty"] = qty;
    return r;
}

Json wifiLocations()
{
    Json rows = Json::array();
    for (int i = 0; i < manyLocations; ++i)
        rows.push_back(wifiStockRow(QString::asprintf("L%04d", i), locationName(i), 1000.0 * i + 1.5));
    return rows;
}

Json pickerProducts()
{
    Json rows = Json::array();
    for (int i = 0; i < manyProducts; ++i) {
        Json r = Json::object();
        r["ItemCode"] = QString::asprintf("P%05d", i).toStdString();
        r["WhouseCode"] = "W1";
        r["ItemDescription1"] = "สินค้าทดสอบชื่อยาวสำหรับร้านค้าส่งและค้าปลีก รายการที่ " + std::to_string(i);
        r["UnitName"] = "ชิ้น";
        r["ItemGroupName"] = "ทั่วไป";
        r["OnhandQty"] = double(i % 50 + 1);
        rows.push_back(std::move(r));
    }
    return rows;
}

/** The texts of every item named @p name under @p root that is visible. */
QStringList shownTexts(QQuickItem *root, const QString &name)
{
    QStringList texts;
    for (QQuickItem *item : itemsNamed(root, name)) {
        if (item->isVisible())
            texts << item->property("text").toString();
    }
    return texts;
}

/** Whether a list of many rows made only a screenful or so of them: it never holds them all. */
QString madeLazily(QQuickItem *root, const QString &rowName)
{
    return QString::number(itemsNamed(root, rowName).size() < manyLocations / 4);
}

/** The warehouse of the PC program's rows here. */
const WifiWarehouseModel shopWarehouse{QStringLiteral("W1"), QStringLiteral("หน้าร้าน")};

/** A page on the screen and what it must go on showing. */
struct LoadedPage {
    QQuickItem *root = nullptr;
    /** What the page shows that a broken layout would lose: counts and its first rows. */
    std::function<QStringList()> content;
    QStringList expected;
};

/** The cloud shell on its item check, showing an item stored at many locations. */
LoadedPage cloudItemInfoInShell(TestApp &app, FakeCloudApi &cloud, QmlHost &host)
{
    signInCloud(app, cloud);
    cloud.reply(QStringLiteral("getStockBalanceByItem"), FakeCloudReply::ok(cloudItem()));
    cloud.reply(QStringLiteral("getStockBalanceByItemLocation"), FakeCloudReply::ok(cloudLocations()));
    QQuickItem *root = loadShownShell(app, host);
    if (!root)
        return {};
    root->findChild<TabsScreenState *>()->select(QStringLiteral("ItemInfo"));
    if (!QTest::qWaitFor([root] { return root->findChild<ItemInfoScreenState *>() != nullptr; }))
        return {};
    auto *page = root->findChild<ItemInfoScreenState *>();
    app.navigator().showState(page);
    page->setCode(QStringLiteral("B7-0000000000001"));
    page->lookup();
    if (!QTest::qWaitFor([page] { return page->hasProduct() && !page->busy(); }))
        return {};
    return {root, [root] {
                return QStringList{shownTexts(root, QStringLiteral("locationCount")).join(u','),
                                   shownTexts(root, QStringLiteral("productQty")).join(u','),
                                   QString::number(shownTexts(root, QStringLiteral("locationName")).contains(locationName(0))),
                                   madeLazily(root, QStringLiteral("locationRow"))};
            },
            {QStringLiteral("400 รายการ"), QStringLiteral("98,765,432.25"), QStringLiteral("1"), QStringLiteral("1")}};
}

/** The Wi-Fi item check, showing an item stored at many locations. */
LoadedPage wifiItemInfo(TestApp &app, FakeShopPc &pc, QmlHost &host)
{
    useShopPc(app, pc.baseUrl(), shopWarehouse);
    pc.reply(QStringLiteral("getProductsByBarcode"), FakeReply::ok(wifiProduct()));
    pc.reply(QStringLiteral("getInventoryByItemCode"), FakeReply::ok(wifiLocations()));
    QQuickItem *root = host.load(QStringLiteral("WifiItemInfoScreen"));
    if (!root)
        return {};
    auto *page = root->findChild<WifiItemInfoScreenState *>();
    TestApp::await(page->_lookup(QStringLiteral("A001-0000000000001")));
    if (!page->hasProduct())
        return {};
    return {root, [root] {
                return QStringList{shownTexts(root, QStringLiteral("locationCount")).join(u','),
                                   QString::number(shownTexts(root, QStringLiteral("locationName")).contains(locationName(0))),
                                   madeLazily(root, QStringLiteral("locationQty"))};
            },
            {QStringLiteral("400 รายการ"), QStringLiteral("1"), QStringLiteral("1")}};
}

void answerPicker(FakeShopPc &pc)
{
    pc.reply(QStringLiteral("getStockBalanceSummary"), FakeReply::ok(pickerProducts()));
    pc.reply(QStringLiteral("getActiveItemList"), FakeReply::ok(Json::array()));
    pc.reply(QStringLiteral("getStockBalanceByItemLocation"), FakeReply::ok(wifiLocations()));
}

/** The order's product picker with thousands of products. */
LoadedPage productPicker(TestApp &app, FakeShopPc &pc, QmlHost &host)
{
    useShopPc(app, pc.baseUrl(), shopWarehouse);
    answerPicker(pc);
    QQuickItem *root = host.load(QStringLiteral("WifiOrderProductPickerScreen"), {{"docType", "SALE"}});
    if (!root)
        return {};
    auto *page = root->findChild<WifiOrderProductPickerScreenState *>();
    if (!QTest::qWaitFor([page] { return !page->busy() && page->shownCount() == manyProducts; }, 20000))
        return {};
    return {root, [root, page] {
                return QStringList{QString::number(page->shownCount()),
                                   QString::number(shownTexts(root, QStringLiteral("cardCaption")).contains(QStringLiteral("P00000")))};
            },
            {QString::number(manyProducts), QStringLiteral("1")}};
}

/** The picker asking from which of many locations a sale item is taken. */
LoadedPage locationChoice(TestApp &app, FakeShopPc &pc, QmlHost &host)
{
    LoadedPage picker = productPicker(app, pc, host);
    if (!picker.root)
        return {};
    auto *page = picker.root->findChild<WifiOrderProductPickerScreenState *>();
    page->pick(0);
    if (!QTest::qWaitFor([page] { return page->choosingLocation(); }) || !transitionsEnded(&host.view()))
        return {};
    QQuickItem *overlay = host.view().contentItem();
    return {picker.root, [overlay, page] {
                QQuickItem *entry = findItem(overlay, QStringLiteral("choiceEntry"));
                return QStringList{QString::number(page->choosingLocation()),
                                   QString::number(page->choiceEntries().size()),
                                   QString::number(entry && entry->isVisible() && entry->height() > 0),
                                   madeLazily(overlay, QStringLiteral("choiceEntry"))};
            },
            {QStringLiteral("1"), QString::number(manyLocations), QStringLiteral("1"), QStringLiteral("1")}};
}

/** The cloud shell on a narrow window with its overflow sheet open. */
LoadedPage shellWithOverflowSheet(TestApp &app, FakeCloudApi &cloud, QmlHost &host)
{
    signInCloud(app, cloud);
    QQuickItem *root = loadShownShell(app, host);
    if (!root)
        return {};
    host.view().resize(420, 900);
    if (!drawn(host.view()) || !click(host.view(), findItem(root, QStringLiteral("barItem_4"))))
        return {};
    auto *sheet = root->findChild<QObject *>(QStringLiteral("moreSheet"));
    if (!QTest::qWaitFor([sheet] { return sheet->property("opened").toBool(); }) || !transitionsEnded(&host.view()))
        return {};
    auto *shell = root->findChild<TabsScreenState *>();
    return {root, [root, shell] {
                QQuickItem *loader = findItem(root, QStringLiteral("pageLoader"));
                auto *page = loader ? loader->property("item").value<QQuickItem *>() : nullptr;
                return QStringList{shell->selectedId(), page ? page->objectName() : QString()};
            },
            {QStringLiteral("Main"), QStringLiteral("MainScreen")}};
}

} // namespace

class PageResizeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void quickResizesAcrossTheBreakpoints_data();
    void quickResizesAcrossTheBreakpoints();
};

void PageResizeTest::quickResizesAcrossTheBreakpoints_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("framePerSize");
    const char *pages[] = {"cloud item info in the shell", "Wi-Fi item info", "product picker",
                           "location choice over the picker", "shell with its overflow sheet"};
    for (const char *page : pages) {
        // A drag on the window's edge: a frame between sizes; a snap or maximise: sizes in one pass.
        QTest::addRow("%s, a frame between sizes", page) << QString::fromUtf8(page) << true;
        QTest::addRow("%s, sizes without frames between", page) << QString::fromUtf8(page) << false;
    }
}

void PageResizeTest::quickResizesAcrossTheBreakpoints()
{
    QFETCH(QString, page);
    QFETCH(bool, framePerSize);
    TestApp app;
    FakeCloudApi cloud;
    QVERIFY(cloud.listenLocal());
    FakeShopPc pc;
    QVERIFY(pc.listenLocal());
    QmlHost host(app.context(), {1900, 1000});

    LoadedPage loaded;
    if (page == u"cloud item info in the shell")
        loaded = cloudItemInfoInShell(app, cloud, host);
    else if (page == u"Wi-Fi item info")
        loaded = wifiItemInfo(app, pc, host);
    else if (page == u"product picker")
        loaded = productPicker(app, pc, host);
    else if (page == u"location choice over the picker")
        loaded = locationChoice(app, pc, host);
    else
        loaded = shellWithOverflowSheet(app, cloud, host);
    QVERIFY2(loaded.root, qPrintable(host.errors().join(u'\n')));
    QVERIFY(drawn(host.view()));
    QCOMPARE(loaded.content(), loaded.expected);

    // Widths on both sides of 452, 552 to 660 (the columns' widest), 600, 700, 1024 and 1100.
    const int widths[] = {1900, 420, 1500, 1024, 1023, 700, 599, 1100, 600, 1440, 451, 560, 699, 1099, 653};
    QVERIFY2(resizedInBurst(host.view(), widths, framePerSize), "no frame after a size change");
    host.view().resize(1900, 1000);
    QVERIFY(drawn(host.view()));
    QCOMPARE(loaded.content(), loaded.expected);
}

QTEST_MAIN(PageResizeTest)
#include "tst_page_resize_xvfb.moc"
