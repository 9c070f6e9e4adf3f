// The PC version gate, item picture addresses and photo encoding for upload.
#include "network/wifi/pc_version_gate.h"
#include "network/wifi/wifi_api_service.h"
#include "pictures/picture_decode_limit.h"
#include "pictures/wifi_image_upload.h"
#include "pictures/wifi_item_image_url.h"
#include "test_app.h"

#include <QBuffer>
#include <QPainter>
#include <QTest>

using namespace quelmar;

namespace {

// Fills a width by height picture with one colour and saves it in the given format, giving real
// file bytes for the upload encoder to read.
QByteArray pictureBytes(int width, int height, const char *format = "PNG")
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Reverses the upload encoding: base64 text to bytes, then a JPEG decode. A nullopt gives empty
// text and so a null image.
QImage decoded(const std::optional<QString> &base64)
{
    return QImage::fromData(QByteArray::fromBase64(base64.value_or(QString()).toLatin1()), "JPEG");
}

} // namespace

class TstPcVersionAndPictures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The process's picture limit, as start-up sets it: the encoder reads within it.
    void initTestCase() { PictureDecodeLimit::apply(); }

    void versions_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("supported");
        QTest::newRow("the minimum") << "26.0.8.2" << true;
        QTest::newRow("one below") << "26.0.8.1" << false;
        QTest::newRow("a fifth part") << "26.0.8.2.1" << true;
        QTest::newRow("a higher minor") << "26.1" << true;
        QTest::newRow("missing fourth part") << "26.0.8" << false;
        QTest::newRow("as the notice writes it") << "26.8.2" << true;
        QTest::newRow("with blanks") << "  26.0.8.2 " << true;
        QTest::newRow("letter part") << "26.x.9" << true;
        QTest::newRow("older major") << "25.9.9.9" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blank") << "   " << false;
    }

    void versions()
    {
        QFETCH(QString, version);
        QFETCH(bool, supported);
        QCOMPARE(PcVersionGate::isSupported(version), supported);
    }

    void noVersionIsNotSupported()
    {
        QVERIFY(!PcVersionGate::isSupported(std::nullopt));
        QCOMPARE(PcVersionGate::compareVersion(QStringLiteral("26.0.8.2")), 0);
        QCOMPARE(PcVersionGate::compareVersion(QStringLiteral("27")), 1);
        QCOMPARE(PcVersionGate::compareVersion(QStringLiteral("26")), -1);
    }

    // The update notice is one amber alert (0xF5, 0x9E, 0x0B) with the system_update icon. Its
    // message names 26.8.2, a form the version rows also accept.
    void updateNotice()
    {
        TestApp app;
        TestApp::await(PcVersionGate::showRequireUpdate(app.dialogs()));
        QCOMPARE(app.dialogs().shown.size(), 1);
        const auto &shown = app.dialogs().shown.first();
        QCOMPARE(shown.kind, QStringLiteral("alert"));
        QCOMPARE(shown.color, QColor(0xF5, 0x9E, 0x0B));
        QCOMPARE(shown.icon, QStringLiteral("system_update"));
        QCOMPARE(shown.title, QStringLiteral("ต้องอัปเดตโปรแกรม PC"));
        QCOMPARE(shown.message, QStringLiteral("ฟีเจอร์นี้ต้องใช้โปรแกรม Quelmar บนคอมพิวเตอร์เวอร์ชัน 26.8.2 ขึ้นไป\n"
                                               "กรุณาอัปเดตโปรแกรมที่เครื่อง PC แล้วลองใหม่อีกครั้ง"));
    }

    // An empty address in a row means wifiItemImageUrl must return nullopt.
    void pictureAddress_data()
    {
        QTest::addColumn<bool>("hasImage");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("address"); // empty: none
        const QString base = QStringLiteral("http://127.0.0.1:8787/getItemThumbnail?");
        // The date goes into v form-encoded: the blank becomes + and each ':' becomes %3A.
        QTest::newRow("code and date") << true << "2026-12-15 10:30:00" << "A-1" << base + "itemCode=A-1&v=2026-12-15+10%3A30%3A00";
        QTest::newRow("no date") << true << "" << "A.1_~" << base + "itemCode=A.1_~";
        // A blank becomes +, and a literal + becomes %2B, so it is not read back as a blank.
        QTest::newRow("blank and plus") << true << "" << "A B+C" << base + "itemCode=A+B%2BC";
        // The UTF-8 bytes of the Thai character, E0 B8 81, are percent-encoded.
        QTest::newRow("Thai code") << true << "" << "ก" << base + "itemCode=%E0%B8%81";
        // A peer's code or date never changes where the picture comes from: it stays a query value.
        QTest::newRow("a code holding another address")
            << true << "" << "<img src=\"http://127.0.0.1:9/x.png\">"
            << base + "itemCode=%3Cimg+src%3D%22http%3A%2F%2F127.0.0.1%3A9%2Fx.png%22%3E";
        // '&' and '=' in the date are encoded, so the date cannot add a second itemCode.
        QTest::newRow("a date holding another query") << true << "1&itemCode=B" << "A" << base + "itemCode=A&v=1%26itemCode%3DB";
        QTest::newRow("no picture") << false << "" << "A" << "";
        QTest::newRow("empty code") << true << "x" << "" << "";
    }

    void pictureAddress()
    {
        QFETCH(bool, hasImage);
        QFETCH(QString, date);
        QFETCH(QString, code);
        QFETCH(QString, address);
        WifiApiService api;
        // Before a base URL is set there is no address, even for an item that has a picture.
        QVERIFY(!wifiItemImageUrl(api, true, std::nullopt, QStringLiteral("A")));
        api.setBaseUrl(QStringLiteral("http://127.0.0.1:8787"));
        const auto got = wifiItemImageUrl(api, hasImage, date.isEmpty() ? std::nullopt : std::optional<QString>(date), code);
        QCOMPARE(got.value_or(QString()), address);
    }

    // The longer side is scaled to 512 with the ratio kept: 4000×3000 gives 3000 × 512 / 4000 =
    // 384. Smaller pictures are not enlarged, and 5000×3 still keeps one row of pixels.
    void photoSizes_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QSize>("size");
        QTest::newRow("landscape") << 4000 << 3000 << QSize(512, 384);
        QTest::newRow("portrait") << 3000 << 4000 << QSize(384, 512);
        QTest::newRow("square") << 600 << 600 << QSize(512, 512);
        QTest::newRow("small") << 400 << 300 << QSize(400, 300);
        QTest::newRow("thin strip") << 5000 << 3 << QSize(512, 1);
        QTest::newRow("48 megapixels") << 8000 << 6000 << QSize(512, 384);
    }

    void photoSizes()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QSize, size);
        // The encoded text must be bare base64 on one line, with no data: prefix.
        const auto text = TestApp::await(WifiImageUpload::toBase64(pictureBytes(width, height, "JPEG")));
        QVERIFY(text);
        QVERIFY(!text->contains(u'\n'));
        QVERIFY(!text->startsWith(u"data:"));
        QCOMPARE(decoded(text).size(), size);
    }

    void shrinkingAveragesWhatItCovers()
    {
        // Every third column white: the average of three is 85; sampling near the centre gives black.
        QImage stripes(1536, 9, QImage::Format_RGB32);
        for (int x = 0; x < stripes.width(); ++x) {
            for (int y = 0; y < stripes.height(); ++y)
                stripes.setPixel(x, y, x % 3 == 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
        }
        // 1536 / 512 = 3 source columns per output pixel. Each group has two black and one white
        // column, so the expected grey is (0 + 0 + 255) / 3 = 85.
        const QImage small = WifiImageUpload::shrink(stripes, 512, 3);
        for (int x = 0; x < small.width(); x += 37)
            QCOMPARE(qGray(small.pixel(x, 1)), 85);

        // A non-integer ratio keeps the mean brightness of the whole picture.
        QImage half(1000, 10, QImage::Format_RGB32);
        half.fill(Qt::black);
        QPainter(&half).fillRect(0, 0, 500, 10, Qt::white);
        // 1000 to 333 columns is a ratio of about 3.003, so the groups do not line up with whole
        // columns. With the left half white, the mean grey must stay within 1 of 127.5.
        const QImage third = WifiImageUpload::shrink(half, 333, 3);
        qint64 sum = 0;
        for (int x = 0; x < third.width(); ++x)
            sum += qGray(third.pixel(x, 1));
        QVERIFY(qAbs(double(sum) / third.width() - 127.5) < 1.0);
    }

    void notAPicture()
    {
        // Plain text, an empty array, and a PNG cut to 40 bytes must each give nullopt.
        QVERIFY(!TestApp::await(WifiImageUpload::toBase64(QByteArrayLiteral("definitely not an image"))));
        QVERIFY(!TestApp::await(WifiImageUpload::toBase64(QByteArray())));
        QByteArray truncated = pictureBytes(800, 600);
        truncated.truncate(40);
        QVERIFY(!TestApp::await(WifiImageUpload::toBase64(truncated)));
    }
};

QTEST_MAIN(TstPcVersionAndPictures)
#include "tst_pc_version_and_pictures.moc"
