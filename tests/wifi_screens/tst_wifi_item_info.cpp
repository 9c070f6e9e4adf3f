// Scan to check, against the fake PC program: lookups, stock health, failures, photos; then the
// whole Wi-Fi road in the real root view with real key events.
#include "photo_files.h"
#include "running_app.h"
#include "user_input.h"
#include "sample_jpeg.h"
#include "test_app.h"
#include "scan_page_window.h"
#include "wifi_sign_in.h"

#include "app/stack_navigator.h"
#include "config/wifi_config.h"
#include "core/barcode/barcode_input.h"
#include "fake_shop_pc.h"
#include "main/main.h"
#include "network/http_client.h"
#include "network/wifi/wifi_api_service.h"
#include "plugins/qt_image_picker.h"
#include "providers/app_state.h"
#include "screens/wifi/wifi_item_info_screen_state.h"
#include "theme/app_tokens.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QImageReader>
#include <QQuickItem>
#include <QQuickView>
#include <QtTest>

using namespace quelmar;
using namespace std::chrono_literals;

namespace {

// Builds the product record the fake PC program returns for a barcode lookup: item code A001 and a
// unit price of 65.0, which the page shows as "65.00". minStock is the threshold the stock badge
// is judged against. A true priceLevel makes the page show a price-by-quantity text instead of a
// number.
Json product(double minStock = 5, bool priceLevel = false)
{
    Json p = Json::object();
    p["ItemCode"] = "A001";
    p["ItemDescription1"] = "น้ำดื่มตราช้าง 600 มล.";
    p["ItemDescription2"] = "แพ็ค 12 ขวด";
    p["UnitName"] = "แพ็ค";
    p["ItemGroupName"] = "เครื่องดื่ม";
    p["PriceUnit"] = 65.0;
    p["MinStock"] = minStock;
    p["EnablePriceLevel"] = priceLevel;
    return p;
}

// One row of the stock reply. The page sums OnhandQty over all rows for the total. It takes the
// picture flag and image date from the first row only. The location name is built from the code so
// that each row differs.
Json stockRow(const char *location, double qty, bool hasImage = false)
{
    Json r = Json::object();
    r["LocationCode"] = location;
    r["LocationName"] = std::string("ชั้น ") + location;
    r["WhouseName"] = "หน้าร้าน";
    r["OnhandQty"] = qty;
    r["HasImage"] = hasImage;
    r["ImageDate"] = "2026-12-01 10:00:00";
    return r;
}

// A JPEG of the given width in one fixed colour, used as the scripted picker's next result. The
// upload tests check that what reaches the PC is no wider than 1600 pixels.
QByteArray jpegOfWidth(int width)
{
    return sampleJpeg(width, QColor(200, 80, 40));
}

} // namespace

// Each test scripts the fake PC's reply per operation and drives a WifiItemInfoScreenState, either
// directly or through the real QML view. It then checks three things: the requests the PC
// recorded, the page's properties and the dialogs the app showed.
class WifiItemInfoTest : public QObject
{
    Q_OBJECT

private:
    // Recreated for every test function and every data row by init, so scripted replies, recorded
    // requests and shown dialogs never carry over between cases.
    std::unique_ptr<TestApp> m_app;
    std::unique_ptr<FakeShopPc> m_pc;
    TestApp &app() { return *m_app; }
    // The most recent dialog recorded by the scripted dialogs. Tests read it only where the case
    // is expected to have shown one.
    const ScriptedDialogs::Shown &lastDialog() { return app().dialogs().shown.last(); }

    /** A page signed in to the fake PC program in warehouse "01". */
    std::unique_ptr<WifiItemInfoScreenState> openPage(const QString &warehouseName = QStringLiteral("หน้าร้าน"))
    {
        // Points the app at the fake PC with warehouse code "01", which comes back as
        // warehouse_code in the stock request. The warehouse name goes into the stock caption, and
        // an empty name gives a caption without one.
        useShopPc(app(), m_pc->baseUrl(), WifiWarehouseModel{QStringLiteral("01"), warehouseName});
        // The page does nothing useful until attach hands it the app context, which holds the
        // Wi-Fi client and the dialogs.
        auto page = std::make_unique<WifiItemInfoScreenState>();
        page->attach(&app().context());
        return page;
    }

private Q_SLOTS:
    void init()
    {
        m_app = std::make_unique<TestApp>();
        m_pc = std::make_unique<FakeShopPc>();
        // baseUrl is only meaningful once the local port is open, so the test stops here if
        // listening fails.
        QVERIFY(m_pc->listenLocal());
    }
    void cleanup()
    {
        // The fake PC is dropped before the app that was talking to it.
        m_pc.reset();
        m_app.reset();
    }

    void blankCodeDoesNothing();
    void foundProductShowsStockPriceAndLocations();
    void stockHealthOfTheTotal_data();
    void stockHealthOfTheTotal();
    void priceByQuantityAndNoWarehouseName();
    void lookupFailuresShowTheirTextAndResetTheField_data();
    void lookupFailuresShowTheirTextAndResetTheField();
    void failedStockRowsAreSilent();
    void photoPickedUploadedAndKept();
    void pickerCancelsAndFailures_data();
    void pickerCancelsAndFailures();
    void failedUploadKeepsThePickedPhoto();
    void libraryPhotoReachesThePcWholeOrNotAtAll_data();
    void libraryPhotoReachesThePcWholeOrNotAtAll();
    void oneMorePhotoWhilePickingDoesNothing();
    void nextScanDropsAnUnsavedPhoto();
    void wholeRoadFromEmptySettingsToAnUploadedPhoto();
    void scanWhileTheViewerIsOpenStartsNoLookup();
    void aScanBurstSplitByBusyIsDroppedWhole();
};

void WifiItemInfoTest::blankCodeDoesNothing()
{
    auto page = openPage();
    // A code of spaces only trims to empty, and the page returns at once: no request reaches the
    // PC and busy is clear afterwards.
    TestApp::await(page->_lookup(QStringLiteral("   ")));
    QVERIFY(m_pc->requests().empty());
    QVERIFY(!page->busy());
}

void WifiItemInfoTest::foundProductShowsStockPriceAndLocations()
{
    m_pc->reply(QStringLiteral("getProductsByBarcode"), FakeReply::ok(product()));
    Json rows = Json::array({stockRow("A1", 10.5, true), stockRow("B2", 2)});
    // The second row has a null location name and an empty warehouse name. The page must turn
    // these into an empty warehouse text rather than fail on the row.
    rows[1]["LocationName"] = nullptr;
    rows[1]["WhouseName"] = "";
    m_pc->reply(QStringLiteral("getInventoryByItemCode"), FakeReply::ok(rows));
    auto page = openPage();
    QSignalSpy reset(page.get(), &WifiItemInfoScreenState::scanFieldClearRequested);
    QSignalSpy focused(page.get(), &WifiItemInfoScreenState::scanFieldFocusRequested);
    QSignalSpy shown(page.get(), &WifiItemInfoScreenState::scanFieldTextRequested);
    // A padded code: both the request body and the text put back into the scan field must carry
    // the trimmed code.
    TestApp::await(page->_lookup(QStringLiteral("  8850999320014 ")));

    // A found product leads to exactly two requests in this order: the barcode lookup, then the
    // stock of item A001 in warehouse 01.
    QCOMPARE(m_pc->requests().size(), size_t(2));
    QCOMPARE(m_pc->requests()[0].operation, QStringLiteral("getProductsByBarcode"));
    QCOMPARE(dumpJson(m_pc->requests()[0].json()), QByteArray(R"({"barcode":"8850999320014"})"));
    QCOMPARE(dumpJson(m_pc->requests()[1].json()), QByteArray(R"({"warehouse_code":"01","item_code":"A001"})"));
    // After the lookup, the field is asked once each to show the code, clear itself and take
    // focus, so the next scan starts in an empty field.
    QCOMPARE(shown.count(), 1);
    QCOMPARE(shown.first().first().toString(), QStringLiteral("8850999320014"));
    QCOMPARE(reset.count(), 1);
    QCOMPARE(focused.count(), 1);
    QVERIFY(!page->busy());
    QVERIFY(page->detector()->isEnabled());

    QCOMPARE(page->description1(), QStringLiteral("น้ำดื่มตราช้าง 600 มล."));
    QCOMPARE(page->stockCaption(), QStringLiteral("คงเหลือ (หน้าร้าน)"));
    // The total is the sum of both rows: 10.5 + 2 = 12.5. That is above MinStock 5, so the colour
    // is success and there is no badge.
    QCOMPARE(page->stockValue(), QStringLiteral("12.5"));
    QCOMPARE(page->stockUnit(), QStringLiteral("แพ็ค"));
    QCOMPARE(page->stockColor(), QColor::fromRgba(AppTokens::success));
    QCOMPARE(page->stockBadge(), QString());
    QCOMPARE(page->priceValue(), QStringLiteral("65.00"));
    QCOMPARE(page->priceUnit(), QStringLiteral("บาท"));
    QCOMPARE(page->groupName(), QStringLiteral("เครื่องดื่ม"));
    QCOMPARE(page->locationCount(), 2);
    const StockLocationLine &second = page->locationRows()[1];
    QCOMPARE(second.location, QStringLiteral("B2"));
    QCOMPARE(second.warehouse, QString());
    // The picture flag and date come from the first stock row.
    const QString picture = page->serverPictureAddress();
    QVERIFY2(picture.startsWith(m_pc->baseUrl() + QStringLiteral("getItemThumbnail?")), qPrintable(picture));
    QVERIFY(picture.contains(QStringLiteral("itemCode=A001")));
}

void WifiItemInfoTest::stockHealthOfTheTotal_data()
{
    // Each row gives the stock quantities the PC returns and the minimum, plus the total text,
    // colour and badge the page must show.
    QTest::addColumn<QList<double>>("quantities");
    QTest::addColumn<double>("minStock");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QRgb>("color");
    QTest::addColumn<QString>("badge");
    // Traced rows: no rows gives 0, danger. 3 + -5 = -2 is negative, danger. 1 + 2 = 3 is under 5,
    // warning. A minimum of 0 raises no warning. 5 equals the minimum of 5 and is still success,
    // so the warning applies only strictly below it.
    QTest::newRow("no stock row") << QList<double>{} << 5.0 << "0" << AppTokens::danger << "หมด";
    QTest::newRow("negative sum") << QList<double>{3, -5} << 5.0 << "-2" << AppTokens::danger << "ติดลบ";
    QTest::newRow("below the minimum") << QList<double>{1, 2} << 5.0 << "3" << AppTokens::warning << "ใกล้หมด";
    QTest::newRow("no minimum") << QList<double>{1} << 0.0 << "1" << AppTokens::success << "";
    QTest::newRow("at the minimum") << QList<double>{5} << 5.0 << "5" << AppTokens::success << "";
}

void WifiItemInfoTest::stockHealthOfTheTotal()
{
    QFETCH(QList<double>, quantities);
    QFETCH(double, minStock);
    QFETCH(QString, value);
    QFETCH(QRgb, color);
    QFETCH(QString, badge);
    m_pc->reply(QStringLiteral("getProductsByBarcode"), FakeReply::ok(product(minStock)));
    Json rows = Json::array();
    for (double q : quantities)
        rows.push_back(stockRow("A1", q));
    m_pc->reply(QStringLiteral("getInventoryByItemCode"), FakeReply::ok(rows));
    auto page = openPage();
    TestApp::await(page->_lookup(QStringLiteral("885")));
    QCOMPARE(page->stockValue(), value);
    QCOMPARE(page->stockColor(), QColor::fromRgba(color));
    QCOMPARE(page->stockBadge(), badge);
    // With no stock row there is no first row to read the picture flag from, so the page has no
    // picture address.
    if (quantities.isEmpty())
        QCOMPARE(page->serverPictureAddress(), QString());
}

void WifiItemInfoTest::priceByQuantityAndNoWarehouseName()
{
    // Price levels are enabled and the stock reply is an empty list.
    m_pc->reply(QStringLiteral("getProductsByBarcode"), FakeReply::ok(product(0, true)));
    m_pc->reply(QStringLiteral("getInventoryByItemCode"), FakeReply::ok(Json::array()));
    // An empty warehouse name: the caption falls back to a text without the name.
    auto page = openPage(QString());
    TestApp::await(page->_lookup(QStringLiteral("885")));
    QCOMPARE(page->priceValue(), QStringLiteral("ราคาตามจำนวน"));
    QCOMPARE(page->priceUnit(), QString());
    // The stock caption here differs from the named caption checked in the found-product test.
    QCOMPARE(page->stockCaption(), QStringLiteral("คงเหลือ (คลังนี้)"));
}

void WifiItemInfoTest::lookupFailuresShowTheirTextAndResetTheField_data()
{
    // peer picks how the fake PC misbehaves. message is the exact dialog text expected for that
    // case.
    QTest::addColumn<QString>("peer");
    QTest::addColumn<QString>("message");
    const QString unreachable = QStringLiteral(
        "เชื่อมต่อเครื่องคอมพิวเตอร์ไม่ได้\nตรวจสอบว่าอยู่ในวง Wi-Fi เดียวกันและเปิดโปรแกรมบนคอมพิวเตอร์อยู่");
    QTest::newRow("no product") << "none" << "ไม่พบสินค้าจากบาร์โค้ดนี้";
    QTest::newRow("switched off") << "off" << unreachable;
    QTest::newRow("too slow") << "slow" << "เครื่องคอมพิวเตอร์ตอบกลับช้าเกินไป กรุณาลองใหม่อีกครั้ง";
    QTest::newRow("HTTP 500") << "500" << "เครื่องคอมพิวเตอร์ตอบกลับผิดพลาด (500)";
    QTest::newRow("HTML page") << "html" << "ไม่สามารถอ่านข้อมูลสินค้าได้";
    QTest::newRow("refused with a message") << "200" << "สินค้านี้ถูกระงับการขาย";
    QTest::newRow("wrong JSON type") << "type" << "ไม่สามารถอ่านข้อมูลสินค้าได้";
}

void WifiItemInfoTest::lookupFailuresShowTheirTextAndResetTheField()
{
    QFETCH(QString, peer);
    QFETCH(QString, message);
    const QString operation = QStringLiteral("getProductsByBarcode");
    // ok(nullptr) is a successful reply carrying no product, which the page reports as not found.
    if (peer == u"none")
        m_pc->reply(operation, FakeReply::ok(nullptr));
    else if (auto failure = FakeReply::failure(peer == u"200" ? QStringLiteral("refused") : peer, message))
        m_pc->reply(operation, std::move(*failure));
    else if (peer == u"type") {
        // Only the "type" row gets here, so FakeReply::failure gives nothing for that peer. A
        // price sent as a string instead of a number must make the product unreadable.
        Json p = product();
        p["PriceUnit"] = "65";
        m_pc->reply(operation, FakeReply::ok(p));
    }
    // The address is read before the "off" row replaces the fake PC. The page then targets a port
    // that no longer listens.
    const QString address = m_pc->baseUrl();
    if (peer == u"off")
        m_pc = std::make_unique<FakeShopPc>(); // the old port is closed now
    // A 300 ms receive timeout lets the "slow" row fail quickly. It is set before the server URL
    // is saved.
    app().context().wifiApi().mainClient().options().receiveTimeout = 300ms;
    // The URL is saved directly rather than through openPage, because in the "off" row it must be
    // the old, dead address.
    TestApp::await(WifiConfig::setServerUrl(app().context(), address));
    auto page = std::make_unique<WifiItemInfoScreenState>();
    page->attach(&app().context());
    QSignalSpy reset(page.get(), &WifiItemInfoScreenState::scanFieldClearRequested);
    QSignalSpy focused(page.get(), &WifiItemInfoScreenState::scanFieldFocusRequested);
    // Every failure ends in the same recovery. The dialog shows its text under one title, and no
    // product is kept. The page is not busy and its detector is enabled. The field is cleared and
    // refocused exactly once, ready for the next scan.
    TestApp::await(page->_lookup(QStringLiteral("885")));
    QCOMPARE(lastDialog().message, message);
    QCOMPARE(lastDialog().title, QStringLiteral("ตรวจสอบ"));
    QVERIFY(!page->hasProduct());
    QVERIFY(!page->busy());
    QVERIFY(page->detector()->isEnabled());
    QCOMPARE(reset.count(), 1);
    QCOMPARE(focused.count(), 1);
}

void WifiItemInfoTest::failedStockRowsAreSilent()
{
    m_pc->reply(QStringLiteral("getProductsByBarcode"), FakeReply::ok(product()));
    // The stock request fails with HTTP 500 and a body that is not JSON.
    m_pc->reply(QStringLiteral("getInventoryByItemCode"), FakeReply::raw(500, QByteArrayLiteral("boom")));
    auto page = openPage();
    TestApp::await(page->_lookup(QStringLiteral("885")));
    // A failed stock request does not undo the product. Stock shows "-" in the neutral ink colour,
    // with no badge and no locations. No dialog is shown.
    QVERIFY(page->hasProduct());
    QCOMPARE(page->stockValue(), QStringLiteral("-"));
    QCOMPARE(page->stockBadge(), QString());
    QCOMPARE(page->stockColor(), QColor::fromRgba(AppTokens::ink));
    QCOMPARE(page->locationCount(), 0);
    QVERIFY(app().dialogs().shown.isEmpty());
}

void WifiItemInfoTest::photoPickedUploadedAndKept()
{
    m_pc->reply(QStringLiteral("getProductsByBarcode"), FakeReply::ok(product()));
    // The first stock row has HasImage set, so the page has a server picture address before any
    // photo is picked.
    m_pc->reply(QStringLiteral("getInventoryByItemCode"), FakeReply::ok(Json::array({stockRow("A1", 3, true)})));
    m_pc->reply(QStringLiteral("updateProductImage"), FakeReply::ok(nullptr));
    auto page = openPage();
    TestApp::await(page->_lookup(QStringLiteral("885")));
    const QString serverPicture = page->serverPictureAddress();
    QVERIFY(!serverPicture.isEmpty());

    app().imagePicker().next = jpegOfWidth(1600);
    // The page asks the picker for at most 1600 pixels wide at quality 90.
    TestApp::await(page->_pickImage(ImagePicker::Source::camera));
    QCOMPARE(app().imagePicker().calls.size(), 1);
    QCOMPARE(app().imagePicker().calls[0].maxWidth, 1600);
    QCOMPARE(app().imagePicker().calls[0].quality, 90);
    QVERIFY(page->hasPickedPhoto());
    QVERIFY(page->photoSource().startsWith(QStringLiteral("data:image/jpeg;base64,")));
    // The picked photo takes the server picture's place. The server address is cleared, and
    // photoSource holds the photo inline as a base64 data URL.
    QCOMPARE(page->serverPictureAddress(), QString());
    // The view reads the address on every redraw: it was encoded once, when the photo came.
    const QString drawn = page->property("photoSource").toString();
    QVERIFY(drawn.isSharedWith(page->property("photoSource").toString()));

    TestApp::await(page->_saveImage());
    const auto uploads = m_pc->requestsOf(QStringLiteral("updateProductImage"));
    QCOMPARE(uploads.size(), size_t(1));
    const Json body = uploads.front().json();
    QCOMPARE(body["ItemCode"], Json("A001"));
    // The upload body's ImageBase64 must decode to a complete JPEG no wider than the 1600 asked of
    // the picker.
    const QByteArray jpeg = QByteArray::fromBase64(QByteArray::fromStdString(body["ImageBase64"].get<std::string>()));
    QImage sent;
    QVERIFY(sent.loadFromData(jpeg, "JPEG"));
    QVERIFY(sent.width() <= 1600);
    // After a successful upload the picked flag is cleared. A success dialog names the item code
    // and uses the success colour.
    QVERIFY(!page->hasPickedPhoto());
    QVERIFY(!page->photoSource().isEmpty()); // the uploaded photo itself stays shown
    QVERIFY(!page->busy());
    QCOMPARE(lastDialog().title, QStringLiteral("บันทึกรูปภาพสำเร็จ"));
    QCOMPARE(lastDialog().message, QStringLiteral("อัพเดทรูปสินค้า A001 เรียบร้อย"));
    QCOMPARE(lastDialog().color, QColor::fromRgba(AppTokens::success));
}

void WifiItemInfoTest::pickerCancelsAndFailures_data()
{
    // camera selects the source. fail makes the scripted picker report an error. An empty message
    // stands for a cancel, which must show no dialog.
    QTest::addColumn<bool>("camera");
    QTest::addColumn<bool>("fail");
    QTest::addColumn<QString>("message");
    QTest::newRow("camera cancelled") << true << false << "";
    QTest::newRow("camera fails") << true << true << "เปิดกล้องไม่สำเร็จ";
    QTest::newRow("library fails") << false << true << "เปิดคลังรูปภาพไม่สำเร็จ";
}

void WifiItemInfoTest::pickerCancelsAndFailures()
{
    QFETCH(bool, camera);
    QFETCH(bool, fail);
    QFETCH(QString, message);
    m_pc->reply(QStringLiteral("getProductsByBarcode"), FakeReply::ok(product()));
    m_pc->reply(QStringLiteral("getInventoryByItemCode"), FakeReply::ok(Json::array()));
    auto page = openPage();
    TestApp::await(page->_lookup(QStringLiteral("885")));
    app().imagePicker().fail = fail;
    // The cancelled row sets no image and no failure, so the picker returns nothing and the page
    // treats that as a cancel.
    TestApp::await(page->_pickImage(camera ? ImagePicker::Source::camera : ImagePicker::Source::library));
    QVERIFY(!page->hasPickedPhoto());
    // Neither a cancel nor a picker failure touches the product already on the page.
    QVERIFY(page->hasProduct());
    if (message.isEmpty())
        QVERIFY(app().dialogs().shown.isEmpty());
    else
        QCOMPARE(lastDialog().message, message);
}

void WifiItemInfoTest::failedUploadKeepsThePickedPhoto()
{
    m_pc->reply(QStringLiteral("getProductsByBarcode"), FakeReply::ok(product()));
    m_pc->reply(QStringLiteral("getInventoryByItemCode"), FakeReply::ok(Json::array()));
    // The PC answers the upload with an error envelope, code "500" plus its own text. The page
    // shows that text as it stands.
    m_pc->reply(QStringLiteral("updateProductImage"), FakeReply::envelope(QStringLiteral("500"), QStringLiteral("ดิสก์เต็ม")));
    auto page = openPage();
    TestApp::await(page->_lookup(QStringLiteral("885")));
    app().imagePicker().next = jpegOfWidth(800);
    TestApp::await(page->_pickImage(ImagePicker::Source::library));
    TestApp::await(page->_saveImage());
    QCOMPARE(lastDialog().message, QStringLiteral("ดิสก์เต็ม"));
    // A failed upload keeps the picked photo, so saving can be tried again without picking anew.
    QVERIFY(page->hasPickedPhoto());
    QVERIFY(!page->busy());

    // Bytes that are not a picture: saving must fail with the read-failure text.
    app().imagePicker().next = QByteArrayLiteral("not a picture");
    TestApp::await(page->_pickImage(ImagePicker::Source::library));
    TestApp::await(page->_saveImage());
    QCOMPARE(lastDialog().message, QStringLiteral("อ่านไฟล์รูปไม่สำเร็จ ลองถ่ายใหม่อีกครั้ง"));
}

void WifiItemInfoTest::libraryPhotoReachesThePcWholeOrNotAtAll_data()
{
    // file is what the host's file dialog hands over. uploaded says whether it must reach the PC.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("uploaded");
    // The first row is the run's first photo: no picture was read or encoded before it.
    QTest::newRow("a 50-megapixel camera photo") << cameraJpeg(QSize(8192, 6144)) << true;
    // A JPEG cut off at 40 KB: it must be refused as a whole, not sent in part.
    QTest::newRow("the first 40 KB of a photo") << cameraJpeg(QSize(4000, 3000)).left(40 * 1024) << false;
}

void WifiItemInfoTest::libraryPhotoReachesThePcWholeOrNotAtAll()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, uploaded);
    m_pc->reply(QStringLiteral("getProductsByBarcode"), FakeReply::ok(product()));
    m_pc->reply(QStringLiteral("getInventoryByItemCode"), FakeReply::ok(Json::array()));
    m_pc->reply(QStringLiteral("updateProductImage"), FakeReply::ok(nullptr));
    // The host's own photo library, its file dialog answered with the file.
    app().registry().registerService(QStringLiteral("image_picker"), std::make_shared<QtImagePicker>());
    ChosenPhotoFile chosen(file);
    auto page = openPage();
    TestApp::await(page->_lookup(QStringLiteral("885")));

    TestApp::await(page->_pickImage(ImagePicker::Source::library));
    // Exactly one file dialog was opened and answered, in both rows.
    QCOMPARE(chosen.answered(), QStringList{QStringLiteral("QFileDialog")});
    QCOMPARE(page->hasPickedPhoto(), uploaded);
    TestApp::await(page->_saveImage());
    const auto uploads = m_pc->requestsOf(QStringLiteral("updateProductImage"));
    if (!uploaded) {
        // The truncated file already fails when picked, with the library message as the only
        // dialog. Saving afterwards sends nothing.
        QCOMPARE(app().dialogs().shown.size(), 1);
        QCOMPARE(lastDialog().message, QStringLiteral("เปิดคลังรูปภาพไม่สำเร็จ"));
        QVERIFY(uploads.empty());
        return;
    }
    QCOMPARE(uploads.size(), size_t(1));
    QImage sent;
    QVERIFY(sent.loadFromData(QByteArray::fromBase64(QByteArray::fromStdString(uploads.front().json()["ImageBase64"].get<std::string>())),
                              "JPEG"));
    // 8192×6144 arrives as 512×384, both sides divided by 16, so the 4:3 shape is kept.
    QCOMPARE(sent.size(), QSize(512, 384));
    QCOMPARE(lastDialog().title, QStringLiteral("บันทึกรูปภาพสำเร็จ"));
}

// While the camera or the photo dialog is at work, the photo buttons open no second one.
void WifiItemInfoTest::oneMorePhotoWhilePickingDoesNothing()
{
    m_pc->reply(QStringLiteral("getProductsByBarcode"), FakeReply::ok(product()));
    m_pc->reply(QStringLiteral("getInventoryByItemCode"), FakeReply::ok(Json::array()));
    auto page = openPage();
    TestApp::await(page->_lookup(QStringLiteral("885")));
    ScriptedImagePicker &picker = app().imagePicker();
    // hold keeps the picker call pending until release, so the page stays in its picking state
    // meanwhile.
    picker.hold = true;
    picker.next = jpegOfWidth(400);
    page->choosePhoto();
    QVERIFY(page->picking());
    // Both photo buttons pressed during the pick are ignored: the picker was still called only
    // once.
    page->choosePhoto();
    page->takePhoto();
    QCOMPARE(picker.calls.size(), 1);
    picker.release();
    // The held pick finishes asynchronously after release, hence the polling wait.
    QTRY_VERIFY(!page->picking());
    QVERIFY(page->hasPickedPhoto());
    QCOMPARE(picker.calls.size(), 1);
}

void WifiItemInfoTest::nextScanDropsAnUnsavedPhoto()
{
    m_pc->reply(QStringLiteral("getProductsByBarcode"), FakeReply::ok(product()));
    m_pc->reply(QStringLiteral("getInventoryByItemCode"), FakeReply::ok(Json::array()));
    auto page = openPage();
    TestApp::await(page->_lookup(QStringLiteral("885")));
    app().imagePicker().next = jpegOfWidth(400);
    TestApp::await(page->_pickImage(ImagePicker::Source::camera));
    QVERIFY(page->hasPickedPhoto());
    // A new lookup discards the unsaved photo. The stock reply is empty, so there is no server
    // picture either, and photoSource ends empty.
    TestApp::await(page->_lookup(QStringLiteral("886")));
    QVERIFY(!page->hasPickedPhoto());
    QVERIFY(page->photoSource().isEmpty());
}

void WifiItemInfoTest::wholeRoadFromEmptySettingsToAnUploadedPhoto()
{
    // The fake PC program of a small shop.
    m_pc->reply(QStringLiteral("testConnectDB"), FakeReply::ok(Json::object()));
    Json user = Json::object();
    user["UserCode"] = "U01";
    user["FirstName"] = "สมชาย";
    m_pc->reply(QStringLiteral("login"), FakeReply::ok(user));
    Json warehouse = Json::object();
    warehouse["WhouseCode"] = "01";
    warehouse["WhouseName"] = "หน้าร้าน";
    // A single warehouse, so after login the app chooses it without asking and goes straight to
    // the menu.
    m_pc->reply(QStringLiteral("getWarehouses"), FakeReply::ok(Json::array({warehouse})));
    m_pc->reply(QStringLiteral("getProductsByBarcode"), FakeReply::ok(product()));
    m_pc->reply(QStringLiteral("getInventoryByItemCode"), FakeReply::ok(Json::array({stockRow("A1", 2), stockRow("B2", 1)})));
    m_pc->reply(QStringLiteral("updateProductImage"), FakeReply::ok(nullptr));

    // The real root view, sized like a phone screen, with real mouse and key events sent to it.
    QQuickView window;
    window.resize(420, 860);
    // main builds the whole app into the window and yields its context once start-up is done.
    AppContext *context = TestApp::await(quelmar::main(app().registry(), window));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *nav = qobject_cast<StackNavigator *>(&context->navigator());
    // page() reads the navigator's current page at each call, since every navigation replaces it.
    auto page = [nav] { return nav->currentPage(); };
    auto child = [&](const QString &name) { return findItem(page(), name); };
    // click fails with the item's name when no item of that name is on the current page.
    auto click = [&](const QString &name) {
        QQuickItem *item = child(name);
        QVERIFY2(item, qPrintable(name));
        QVERIFY(quelmar::click(window, item));
    };
    auto type = [&](const QString &field, const QString &text) {
        click(field);
        QVERIFY(typeKeys(window, text));
    };

    QCOMPARE(page()->objectName(), QStringLiteral("FirstScreen"));
    click(QStringLiteral("wifiCard"));
    QTRY_COMPARE(page()->objectName(), QStringLiteral("WifiUrlSettingScreen"));
    type(QStringLiteral("addressField"), m_pc->baseUrl());
    click(QStringLiteral("connectButton"));
    QTRY_COMPARE(page()->objectName(), QStringLiteral("WifiLoginScreen"));
    // The typed address is stored as soon as connecting succeeds, before login.
    QCOMPARE(app().stored(WifiConfig::serverUrlKey).toString(), m_pc->baseUrl());
    type(QStringLiteral("userCodeField"), QStringLiteral("U01"));
    type(QStringLiteral("passwordField"), QStringLiteral("1234"));
    click(QStringLiteral("loginButton"));
    // One warehouse: chosen without asking, then the menu.
    QTRY_COMPARE(page()->objectName(), QStringLiteral("WifiMainMenuScreen"));
    QTRY_COMPARE(child(QStringLiteral("userName"))->property("text").toString(), QStringLiteral("สมชาย"));
    QTRY_VERIFY(child(QStringLiteral("menuTile01")));
    click(QStringLiteral("menuTile01"));
    QTRY_COMPARE(page()->objectName(), QStringLiteral("WifiItemInfoScreen"));
    QQuickItem *stack = window.rootObject()->findChild<QQuickItem *>(QStringLiteral("navigator"));
    // Waits for the navigator's push transition to finish before anything is scanned into the new
    // page.
    QTRY_VERIFY(!stack->property("busy").toBool()); // the push transition ended
    auto *state = page()->findChild<WifiItemInfoScreenState *>();
    QVERIFY(state);

    // A keyboard-wedge scanner types the code and Enter within a few milliseconds.
    m_pc->reply(QStringLiteral("getProductsByBarcode"), FakeReply::ok(product()).after(300));
    QElapsedTimer sinceEnter;
    QVERIFY(scanKeys(window, QStringLiteral("8850999320014")));
    // The timer starts once scanKeys has sent the code and its Enter.
    sinceEnter.start();
    QTRY_VERIFY(state->busy());
    // A second burst while the PC program is still answering is dropped, not queued. Its keys go
    // to the scanner's detector, not to anything drawn: no frame is waited for, so the burst
    // surely comes before the answer.
    for (const QChar c : QStringLiteral("1111111111116"))
        QTest::keyClick(&window, c.toLatin1());
    QTest::keyClick(&window, Qt::Key_Return);
    // Timestamps taken by signal, not by polling: the card shown, then the frame that draws it.
    qint64 shownAt = -1;
    qint64 drawnAt = -1;
    // Runs on either signal, because busy clearing and the result arriving may come in either
    // order. It records only the first moment both hold.
    const auto whenShown = [&] {
        if (!state->busy() && state->hasProduct() && shownAt < 0)
            shownAt = sinceEnter.elapsed();
    };
    QObject::connect(state, &WifiItemInfoScreenState::busyChanged, state, whenShown);
    QObject::connect(state, &WifiItemInfoScreenState::resultChanged, state, whenShown);
    // The first swapped frame after the card is ready is taken as the frame that draws it.
    QObject::connect(&window, &QQuickWindow::frameSwapped, state, [&] {
        if (shownAt >= 0 && drawnAt < 0)
            drawnAt = sinceEnter.elapsed();
    });
    QTRY_VERIFY_WITH_TIMEOUT(drawnAt >= 0, 5000);
    qInfo("Enter to product card drawn: %lld ms (card ready at %lld ms), with the PC program answering the "
          "product after 300 ms and the stock rows at once",
          drawnAt, shownAt);
    // Only the first scan reached the PC: the burst typed while busy was dropped, not queued.
    QCOMPARE(m_pc->requestsOf(QStringLiteral("getProductsByBarcode")).size(), size_t(1));
    QCOMPARE(m_pc->requestsOf(QStringLiteral("getProductsByBarcode")).front().json()["barcode"], Json("8850999320014"));
    QVERIFY(child(QStringLiteral("productCard"))->isVisible());
    // 2 + 1 = 3 is below MinStock 5, so the value is "3" with the warning badge.
    QCOMPARE(state->stockValue(), QStringLiteral("3"));
    QCOMPARE(state->stockBadge(), QStringLiteral("ใกล้หมด"));
    QCOMPARE(state->locationCount(), 2);

    // A new photo of the item reaches the PC program.
    app().imagePicker().next = jpegOfWidth(1600);
    click(QStringLiteral("takePhotoButton"));
    QTRY_VERIFY(state->hasPickedPhoto());
    // The save button only shows once a photo is picked, so the test waits for it to exist and be
    // visible.
    QTRY_VERIFY(child(QStringLiteral("saveImageButton")) && child(QStringLiteral("saveImageButton"))->isVisible());
    click(QStringLiteral("saveImageButton"));
    // The upload goes out asynchronously after the click, so the test polls for up to 5 s.
    QTRY_COMPARE_WITH_TIMEOUT(m_pc->requestsOf(QStringLiteral("updateProductImage")).size(), size_t(1), 5000);
    const Json upload = m_pc->requestsOf(QStringLiteral("updateProductImage")).front().json();
    QImage sent;
    QVERIFY(sent.loadFromData(QByteArray::fromBase64(QByteArray::fromStdString(upload["ImageBase64"].get<std::string>())), "JPEG"));
    QVERIFY(sent.width() <= 1600);
    QTRY_VERIFY(!state->hasPickedPhoto());
}

void WifiItemInfoTest::scanWhileTheViewerIsOpenStartsNoLookup()
{
    m_pc->reply(QStringLiteral("getProductsByBarcode"), FakeReply::ok(product()));
    m_pc->reply(QStringLiteral("getInventoryByItemCode"), FakeReply::ok(Json::array({stockRow("A1", 2)})));
    // RunningApp starts the app already signed in to the given PC address and can push a screen by
    // name.
    RunningApp run;
    QVERIFY(run.startSignedIn(m_pc->baseUrl()));
    QQuickItem *page = run.push(QStringLiteral("WifiItemInfoScreen"));
    QVERIFY(page);
    auto wedge = [&](const QString &code) { QVERIFY(scanKeys(run.window, code)); };

    // The picture over the whole window: the page beneath hears no scan.
    QObject *viewer = page->findChild<QObject *>(QStringLiteral("fullImageView"));
    QVERIFY(viewer);
    // open is called by name through the meta-object system.
    QMetaObject::invokeMethod(viewer, "open");
    QTRY_VERIFY(viewer->property("opened").toBool());
    // This scan must start no lookup while the viewer covers the page.
    wedge(QStringLiteral("1111111111116"));
    QMetaObject::invokeMethod(viewer, "close");
    // The test waits until the viewer is no longer visible before scanning again.
    QTRY_VERIFY(!viewer->property("visible").toBool());

    // Closed again: the next scan is looked up, and it is the only lookup.
    wedge(QStringLiteral("8850999320014"));
    // Exactly one lookup, with the second code: the scan made while the viewer was open was
    // neither looked up nor queued.
    QTRY_COMPARE(m_pc->requestsOf(QStringLiteral("getProductsByBarcode")).size(), size_t(1));
    QCOMPARE(m_pc->requestsOf(QStringLiteral("getProductsByBarcode")).front().json()["barcode"], Json("8850999320014"));
}

void WifiItemInfoTest::aScanBurstSplitByBusyIsDroppedWhole()
{
    const QString lookup = QStringLiteral("getProductsByBarcode");
    // hold parks each lookup request at the fake PC, so the test decides when it is answered.
    m_pc->reply(lookup, FakeReply::hold());
    m_pc->reply(QStringLiteral("getInventoryByItemCode"), FakeReply::ok(Json::array({stockRow("A1", 2)})));
    TestApp::await(WifiConfig::setServerUrl(app().context(), m_pc->baseUrl()));
    // Shows the screen with its state and provides keyboard-wedge keys whose timing the test
    // controls.
    ScanPageWindow<WifiItemInfoScreenState> page(app(), QStringLiteral("WifiItemInfoScreen"));
    QVERIFY(page.state);
    WifiItemInfoScreenState *state = page.state;
    WedgeKeys &keys = *page.keys;

    // A fast scanner: the second scan begins while the first is being looked up and ends after.
    keys.scan(QStringLiteral("8850000000101"));
    // The PC now holds the first lookup and the page is busy with it.
    QTRY_COMPARE(m_pc->heldCount(lookup), 1);
    QVERIFY(state->busy());
    // 60 ms later the start of the second code arrives while the page is still busy.
    keys.advance(60);
    keys.burst(QStringLiteral("88500"));
    m_pc->release(lookup, FakeReply::ok(product()));
    QTRY_VERIFY(state->hasProduct() && !state->busy());
    // The rest of the code arrives after the page is idle again and is followed by Enter. It must
    // not be looked up as a short code on its own: no second request, no dialog, and an empty
    // field.
    keys.burst(QStringLiteral("00000103"));
    keys.enter(WedgeKeys::scannerGapMs);
    TestApp::settle(100);
    QCOMPARE(m_pc->requestsOf(lookup).size(), size_t(1));
    QVERIFY(app().dialogs().shown.isEmpty());
    QCOMPARE(page.find(QStringLiteral("scanField"))->property("text").toString(), QString());

    // The scan after it is looked up as it was scanned.
    m_pc->reply(lookup, FakeReply::ok(product()));
    keys.scan(QStringLiteral("8850000000127"));
    QTRY_COMPARE(m_pc->requestsOf(lookup).size(), size_t(2));
    QCOMPARE(m_pc->requestsOf(lookup).back().json()["barcode"], Json("8850000000127"));
}

QTEST_MAIN(WifiItemInfoTest)
#include "tst_wifi_item_info.moc"
