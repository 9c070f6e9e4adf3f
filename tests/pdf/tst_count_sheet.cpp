// The printed count sheet: pictures fetched 8 at a time from the fake cloud (some slow, some
// failing), shrunk, and the PDF itself read back with Qt PDF: header and footer on every page,
// column heads on the first, quantities, blank cells for missing pictures. The first and the last
// page are kept as PNG in the build folder (count_sheet_first.png, count_sheet_last.png).
// The names read back as written with both Qt PDF (pdfium) and poppler's pdftotext, the reader
// behind many viewers' search; attaching the text to the lines leaves every page as it was drawn.
#include "cloud_sign_in.h"
#include "fake_cloud_api.h"
#include "test_app.h"

#include "network/http_client.h"
#include "pdf/count_sheet_document.h"
#include "pdf/count_sheet_pictures.h"
#include "pdf/pdf_actual_text.h"
#include "pdf/pdf_text_layer.h"
#include "pdf/stock_pdf_export.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QProcess>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <limits>

using namespace quelmar;

namespace {

/** Whose sign-in the picture requests carry. */
const CloudAccount account;

// Builds one summary row in warehouse WH01 with long Thai names; the item code is appended to the
// first description so every row's name differs, and an image date is set only when the row is
// marked as having a picture.
ApiStockBalanceSummaryModel row(const QString &code, double qty, bool picture = false)
{
    ApiStockBalanceSummaryModel r;
    r.whouseCode = QStringLiteral("WH01");
    r.whouseName = QStringLiteral("คลังหน้าร้าน");
    r.itemCode = code;
    r.itemDescription1 = QStringLiteral("น้ำดื่มตราช้าง ขนาด 600 มล. แพ็ค 12 ขวด ") + code;
    r.itemDescription2 = QStringLiteral("รายละเอียดเพิ่มเติม");
    r.unitName = QStringLiteral("แพ็ค");
    r.onhandQty = qty;
    r.hasImage = picture;
    if (picture)
        r.imageDate = QStringLiteral("2026-12-01");
    return r;
}

// Encodes a solid-colour image of the given size into bytes of the given format, to serve as a
// picture reply from the fake cloud or as input to the shrink step.
QByteArray picture(int width, int height, QColor colour, const char *format = "PNG")
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Keeps the PDF bytes, a read-only buffer over them and the document loaded from that buffer
// together; members are built in declaration order, so the buffer sees the bytes before the
// document loads, and are destroyed in reverse, so the document goes before the buffer it reads.
struct Pdf {
    QByteArray bytes;
    QBuffer buffer;
    QPdfDocument document;
    explicit Pdf(QByteArray pdf)
        : bytes(std::move(pdf))
        , buffer(&bytes)
    {
        buffer.open(QIODevice::ReadOnly);
        document.load(&buffer);
    }
    /** The page's text, blanks folded (the extraction does not keep double blanks). */
    QString text(int page) { return document.getAllText(page).text().simplified(); }
    /** Where the first @p text of the page is drawn, in points; empty when it is not there. */
    QRectF boxOf(int page, const QString &text)
    {
        // The match is found in the page's raw text, not the simplified one, so its position can
        // serve as a character index for the selection; a string that only matches after blanks
        // are folded gives an empty box.
        const QString all = document.getAllText(page).text();
        const qsizetype at = all.indexOf(text);
        if (at < 0)
            return {};
        return document.getSelectionAtIndex(page, int(at), int(text.size())).boundingRectangle();
    }
    QImage render(int page)
    {
        // Renders at one and a half times the point size: an A4 page of 595.28 by 841.89 points
        // comes out as 893 by 1263 pixels.
        const QSizeF points = document.pagePointSize(page);
        return document.render(page, (points * 1.5).toSize());
    }
};

/** The PDF's text as poppler's pdftotext reads it. */
QString popplerText(const QByteArray &pdf)
{
    // The two dash arguments make pdftotext read the PDF from standard input and write UTF-8 text
    // to standard output.
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-"),
                                                QStringLiteral("-")});
    // A missing tool or a failed run gives back a message instead of text, so the caller's
    // contains check fails and prints that message rather than the test stopping here.
    if (!process.waitForStarted())
        return QStringLiteral("pdftotext (poppler-utils) did not start");
    process.write(pdf);
    // Closing the write channel ends pdftotext's input; without it the tool keeps waiting for more
    // and the run would run into the one-minute limit.
    process.closeWriteChannel();
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("pdftotext failed: ") + QString::fromUtf8(process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString keep(const QImage &image, const QString &name)
{
    // Files go into the test's build folder; the path is returned for the log line, and a failed
    // save is not checked.
    const QString path = QStringLiteral(QT_TESTCASE_BUILDDIR "/") + name;
    image.save(path);
    return path;
}

} // namespace

// Each slot is a Qt Test case; a slot ending in _data feeds rows to the slot of the same name
// without it.
class CountSheetTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every later case builds sheets in the Prompt font, and the first case looks for both of its
    // weights embedded in the PDF bytes.
    void initTestCase() { QVERIFY(CountSheetDocument::ensureFonts()); }
    void twoHundredRowsWithSlowAndFailingPictures();
    void sheetWithoutPicturesFetchesNothing();
    void picturesWantedButNoneThere();
    void quantities_data();
    void quantities();
    void onHandFiguresPrintWhole_data();
    void onHandFiguresPrintWhole();
    void longWarehouseLabelKeepsTheHeaderOnThePage();
    void shrink_data();
    void shrink();
    void cancelBeforeTheFetchFailsAsCancelled();
    void namesReadBackAsWritten_data();
    void namesReadBackAsWritten();
    void attachingTheTextKeepsThePages();
    void unmatchedTextObjectsLeaveThePdfAsWritten();
};

void CountSheetTest::twoHundredRowsWithSlowAndFailingPictures()
{
    FakeCloudApi fake;
    QVERIFY(fake.listenLocal());
    QStringList asked;
    int mostHeld = 0;
    // The handler decides by the number after the first letter: numbers ending in 3 get a 404,
    // ending in 7 a 500 HTML page, the rest a PNG whose width steps through 60, 100, 140, 180 and
    // 220 by n mod 5, and every fourth number is held back.
    fake.on(QStringLiteral("getItemImage"), [&](const FakeCloudRequest &request) {
        const QString code = request.queryValue(QStringLiteral("itemCode")).value_or(QString());
        asked << code;
        const int n = code.mid(1).toInt();
        if (n % 10 == 3)
            return FakeCloudReply::raw(404, "missing");
        if (n % 10 == 7)
            return FakeCloudReply::raw(500, "<html>error</html>", "text/html");
        FakeCloudReply reply = FakeCloudReply::raw(200, picture(60 + n % 5 * 40, 80, QColor::fromHsv(n * 7 % 360, 200, 220)), "image/png");
        if (n % 4 == 0)
            reply.held(); // slow: answered by the timer below
        return reply;
    });
    // Every 40 ms the timer notes how many replies are held and then releases them all, so
    // mostHeld measures how many requests were waiting at once.
    QTimer releaser;
    QObject::connect(&releaser, &QTimer::timeout, &fake, [&] {
        mostHeld = std::max(mostHeld, fake.heldCount());
        fake.releaseHeld();
    });
    releaser.start(40);

    std::vector<ApiStockBalanceSummaryModel> rows;
    // Row i has a picture unless i mod 5 is 4, so 160 of the 200 rows want one; quantities run 0,
    // 1.5, 3 and so on.
    for (int i = 0; i < 200; ++i)
        rows.push_back(row(QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0')), i * 1.5, i % 5 != 4));
    // The same item in a second warehouse: fetched once, shown twice.
    rows.push_back(row(QStringLiteral("P000"), 3, true));
    rows.back().whouseName = QStringLiteral("โกดังหลังร้าน");

    std::vector<std::pair<int, int>> progress;
    // Each progress call is recorded as a pair of done and total; no cancel token is passed.
    CountSheetPictureFetcher::Request request{fake.baseUrl(), account.apiKey, account.email, rows,
                                              [&](int done, int total) { progress.emplace_back(done, total); }, nullptr};
    const CountSheetPictures pictures = TestApp::await(CountSheetPictureFetcher::fetch(request));

    // Progress is reported once before any picture and once per row with a picture, so 161 rows
    // give 162 calls, from 0 of 161 to 161 of 161.
    const int withPictures = 161; // 160 of the 200 and the second P000
    QCOMPARE(progress.size(), size_t(withPictures + 1));
    QCOMPARE(progress.front(), std::make_pair(0, withPictures));
    QCOMPARE(progress.back(), std::make_pair(withPictures, withPictures));
    // Only 160 requests, each for a different code: the second P000 shares the first one's picture
    // instead of asking again.
    QCOMPARE(asked.size(), 160);
    QCOMPARE(asked.front(), QStringLiteral("P000")); // worked from the end of the list
    QCOMPARE(QSet<QString>(asked.begin(), asked.end()).size(), 160);
    // Held replies can only pile up as far as the fetcher keeps requests open, so the largest held
    // count must not pass workerCount.
    QVERIFY2(mostHeld <= CountSheetPictureFetcher::workerCount, qPrintable(QString::number(mostHeld)));
    QVERIFY(!pictures.contains(QStringLiteral("P003")));
    QVERIFY(!pictures.contains(QStringLiteral("P007")));
    QVERIFY(!pictures.contains(QStringLiteral("P004"))); // no picture on record
    QVERIFY(pictures.contains(QStringLiteral("P008")));  // slow, still there
    // Of the 160 asked, 20 end in 3 and 20 end in 7; neither ending has n mod 5 equal to 4, so
    // none overlap the rows without pictures, leaving 120 pictures.
    QCOMPARE(pictures.size(), 160 - 20 - 20);
    QImage shrunk;
    // Kept pictures are JPEG: P001 is 100 by 80, scaled to 96 wide, so its height is 80 × 0.96 =
    // 76.8, rounded to 77.
    QVERIFY(shrunk.loadFromData(pictures.value(QStringLiteral("P001")), "JPEG"));
    QCOMPARE(shrunk.size(), QSize(96, 77)); // 100×80 by its width
    // The credentials travel in the query, as the peer needs.
    QCOMPARE(fake.requestsOf(QStringLiteral("getItemImage")).front().queryKeys(),
             (QStringList{"email", "apiKey", "itemCode", "v"}));

    const QDateTime stamp(QDate(2026, 12, 15), QTime(9, 5));
    // Built with the picture column on; the details line carries the warehouse label, the 201 rows
    // and the stamp as day/month/year and 24-hour time.
    Pdf pdf(CountSheetDocument::build(rows, pictures, QStringLiteral("คลังหน้าร้าน"), true, stamp));
    QCOMPARE(pdf.document.status(), QPdfDocument::Status::Ready);
    const int pages = pdf.document.pageCount();
    QVERIFY(pages > 3);
    // A4 in points, rounded to whole points by toSize.
    QCOMPARE(pdf.document.pagePointSize(0).toSize(), QSize(595, 842));
    // Every page must carry the title, the details line and its own page number out of the total.
    for (int page = 0; page < pages; ++page) {
        const QString text = pdf.text(page);
        QVERIFY2(text.contains(QStringLiteral("ใบนับสต๊อก")), qPrintable(text.left(200)));
        QVERIFY(text.contains(QStringLiteral("คลังหน้าร้าน · 201 รายการ · 15/12/2026 09:05")));
        QVERIFY2(text.contains(QStringLiteral("หน้า %1 / %2").arg(page + 1).arg(pages)), qPrintable(text.right(200)));
        QCOMPARE(text.contains(QStringLiteral("หมายเหตุ")), page == 0); // the column heads stand only on the first page
    }
    // Both font weights must be embedded in the file under their names.
    QVERIFY(pdf.bytes.contains("Prompt-Regular"));
    QVERIFY(pdf.bytes.contains("Prompt-Bold"));
    // The first and last pages are rendered and saved so they can be looked at by eye.
    const QImage first = pdf.render(0);
    const QImage last = pdf.render(pages - 1);
    QVERIFY(!first.isNull() && !last.isNull());
    qInfo("pages kept at %s and %s", qPrintable(keep(first, QStringLiteral("count_sheet_first.png"))),
          qPrintable(keep(last, QStringLiteral("count_sheet_last.png"))));
}

void CountSheetTest::sheetWithoutPicturesFetchesNothing()
{
    FakeCloudApi fake;
    QVERIFY(fake.listenLocal());
    int calls = 0;
    // withPictures is left unset here; the test expects the rows' pictures not to be fetched, the
    // progress callback never to run and the picture column head not to be printed.
    StockPdfExport::Request request;
    request.apiKey = account.apiKey;
    request.email = account.email;
    request.baseUrl = fake.baseUrl();
    for (int i = 0; i < 5; ++i)
        request.rows.push_back(row(QStringLiteral("A%1").arg(i), i, true));
    request.progress = [&](int, int) { ++calls; };
    request.warehouseLabel = QStringLiteral("ทุกคลัง");
    Pdf pdf(TestApp::await(StockPdfExport::buildCountSheet(request)));
    QVERIFY(fake.requests().empty());
    QCOMPARE(calls, 0);
    const QString text = pdf.text(0);
    QVERIFY2(text.contains(QStringLiteral("ทุกคลัง · 5 รายการ")), qPrintable(text.left(120)));
    // The picture column head is looked for by the same text the next case finds when pictures are
    // asked for.
    QVERIFY(!text.contains(QStringLiteral("รูป")));
    QVERIFY(text.contains(QStringLiteral("นับจริง")));
}

void CountSheetTest::picturesWantedButNoneThere()
{
    int calls = 0;
    StockPdfExport::Request request;
    // No request is made to this address: neither row has a picture, so nothing is fetched and
    // progress is never reported, yet the picture column is still printed because pictures were
    // asked for.
    request.baseUrl = QStringLiteral("http://127.0.0.1:9/api/");
    request.apiKey = account.apiKey;
    request.email = account.email;
    request.rows = {row(QStringLiteral("A1"), 1), row(QStringLiteral("A2"), 2)};
    request.progress = [&](int, int) { ++calls; };
    request.withPictures = true;
    Pdf pdf(TestApp::await(StockPdfExport::buildCountSheet(request)));
    QCOMPARE(calls, 0);
    QVERIFY(pdf.text(0).contains(QStringLiteral("รูป")));
}

void CountSheetTest::quantities_data()
{
    QTest::addColumn<double>("qty");
    QTest::addColumn<QString>("text");
    // qtyText groups thousands with commas, keeps at most six decimals rounded (0.1234567 becomes
    // 0.123457), drops trailing zeros and gives an empty string for NaN and infinity.
    QTest::newRow("thousands and a decimal") << 1234.5 << "1,234.5";
    QTest::newRow("whole") << 12.0 << "12";
    QTest::newRow("six decimals at most") << 0.1234567 << "0.123457";
    QTest::newRow("negative") << -3.0 << "-3";
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "";
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << "";
}

void CountSheetTest::quantities()
{
    QFETCH(double, qty);
    QFETCH(QString, text);
    QCOMPARE(CountSheetDocument::qtyText(qty), text);
    // The same figure must also appear as printed in a one-row sheet without pictures.
    Pdf pdf(CountSheetDocument::build({row(QStringLiteral("Q1"), qty)}, {}, QStringLiteral("คลัง"), false, QDateTime::currentDateTime()));
    const QString all = pdf.text(0);
    if (!text.isEmpty())
        QVERIFY2(all.contains(text), qPrintable(all));
    // Neither "nan" nor "inf" may leak onto the page, in any letter case.
    QVERIFY(!all.contains(QStringLiteral("nan"), Qt::CaseInsensitive));
    QVERIFY(!all.contains(QStringLiteral("inf"), Qt::CaseInsensitive));
}

void CountSheetTest::onHandFiguresPrintWhole_data()
{
    QTest::addColumn<double>("qty");
    QTest::addColumn<QStringList>("lines"); // as printed, top to bottom, in the 52-point column
    // Each row lists the lines a figure is printed on; a figure too wide for the column breaks
    // after a group separator or before the decimal point, never with an ellipsis.
    QTest::newRow("fits the column") << 1234.5 << QStringList{"1,234.5"};
    QTest::newRow("five decimals") << 99999.5 << QStringList{"99,999.5"};
    QTest::newRow("ten characters") << 12345.678 << QStringList{"12,345.678"};
    QTest::newRow("four decimals") << 1234.5678 << QStringList{"1,234.5678"};
    QTest::newRow("millions") << 1234567.0 << QStringList{"1,234,567"};
    // "-1,234,567.123457" is too wide for the column, so the six decimals go to a second line.
    QTest::newRow("millions and six decimals, on two lines") << -1234567.1234567 << QStringList{"-1,234,567", ".123457"};
    QTest::newRow("trillions, broken after a separator")
        << 123456789012345.0 << QStringList{"123,456,789,", "012,345"};
}

void CountSheetTest::onHandFiguresPrintWhole()
{
    QFETCH(double, qty);
    QFETCH(QStringList, lines);
    const QByteArray bytes = CountSheetDocument::build({row(QStringLiteral("Q1"), qty)}, {}, QStringLiteral("คลัง"), false,
                                                       QDateTime::currentDateTime());
    Pdf pdf(bytes);
    const QString poppler = popplerText(bytes);
    // No ellipsis anywhere: figures are wrapped, never cut.
    QVERIFY2(!poppler.contains(QStringLiteral("…")), qPrintable(poppler));
    // Read back by both readers, each line whole and in order.
    qsizetype from = 0;
    // Each line is searched in pdftotext's output from the end of the previous match, so the lines
    // must come in order; Qt PDF's text is only checked to contain each.
    for (const QString &line : lines) {
        const qsizetype at = poppler.indexOf(line, from);
        QVERIFY2(at >= 0, qPrintable(QStringLiteral("pdftotext read: ") + poppler));
        from = at + line.size();
        QVERIFY2(pdf.text(0).contains(line), qPrintable(QStringLiteral("Qt PDF read: ") + pdf.text(0)));
    }
}

void CountSheetTest::longWarehouseLabelKeepsTheHeaderOnThePage()
{
    // The phrase repeated four times and cut to 100 characters is too long for the header, which
    // must still hold the count and the stamp in full.
    const QString warehouse = QStringLiteral("คลังสินค้าสาขาตลาดเช้าถนนมิตรภาพ ").repeated(4).left(100);
    std::vector<ApiStockBalanceSummaryModel> rows;
    for (const double qty : {1234.5, 12345.678, 1234.5678, 1234567.0, 99999.5})
        rows.push_back(row(QStringLiteral("W%1").arg(rows.size()), qty));
    const QDateTime stamp(QDate(2026, 12, 15), QTime(9, 5));
    const QByteArray bytes = CountSheetDocument::build(rows, {}, warehouse, false, stamp);
    Pdf pdf(bytes);
    const QString tail = QStringLiteral(" · 5 รายการ · 15/12/2026 09:05");
    const QString text = pdf.text(0);
    QVERIFY2(text.contains(tail), qPrintable(text.left(300)));
    // The count and the time stamp whole; the label cut short with an ellipsis.
    const qsizetype at = text.indexOf(tail);
    // The label is whatever stands between the last title and the tail; it must end in an ellipsis
    // and, without it, be a prefix of the full warehouse name.
    const QString label = text.left(at).section(QStringLiteral("ใบนับสต๊อก"), -1).trimmed();
    QVERIFY2(label.endsWith(QStringLiteral("…")) && warehouse.startsWith(label.chopped(1)), qPrintable(label));

    // The label's first ten characters locate the start of the details line, which must begin
    // right of the title and stay within the 24-point margins of the 595.28-point-wide page, with
    // half a point of slack.
    const QRectF title = pdf.boxOf(0, QStringLiteral("ใบนับสต๊อก"));
    const QRectF details = pdf.boxOf(0, tail.trimmed());
    const QRectF labelBox = pdf.boxOf(0, label.left(10));
    QVERIFY(!title.isEmpty() && !details.isEmpty() && !labelBox.isEmpty());
    QVERIFY2(labelBox.left() > title.right(), qPrintable(QStringLiteral("the details line starts at %1, the title ends at %2")
                                                            .arg(labelBox.left()).arg(title.right())));
    QVERIFY(labelBox.left() >= 24 - 0.5 && details.right() <= 595.28 - 24 + 0.5);
    const QString poppler = popplerText(bytes);
    // The figures must still read back whole in pdftotext's text despite the long label.
    for (const double qty : {1234.5, 12345.678, 1234.5678, 1234567.0, 99999.5})
        QVERIFY2(poppler.contains(CountSheetDocument::qtyText(qty)), qPrintable(poppler));
    // The page is kept as count_sheet_long_warehouse.png for inspection.
    keep(pdf.render(0), QStringLiteral("count_sheet_long_warehouse.png"));
}

void CountSheetTest::shrink_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("size"); // invalid: given back unchanged
    // Pictures are scaled so their longer side is 96, keeping proportions: 300 by 150 becomes 96
    // by 48, and a 40 by 40 square is enlarged to 96 by 96; bytes that are no picture come back
    // unchanged.
    QTest::newRow("wide by its width") << picture(300, 150, Qt::red) << QSize(96, 48);
    QTest::newRow("tall by its height") << picture(50, 100, Qt::blue) << QSize(48, 96);
    QTest::newRow("square by its height, enlarged") << picture(40, 40, Qt::green, "JPEG") << QSize(96, 96);
    QTest::newRow("not a picture") << QByteArray("<html>no</html>") << QSize();
}

void CountSheetTest::shrink()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, size);
    const QByteArray out = CountSheetPictureFetcher::shrink(bytes);
    if (!size.isValid()) {
        QCOMPARE(out, bytes);
        return;
    }
    // Any picture comes out as JPEG, whatever its input format, checked by the start-of-image
    // marker.
    QVERIFY(out.startsWith("\xFF\xD8")); // JPEG
    QImage image;
    QVERIFY(image.loadFromData(out));
    QCOMPARE(image.size(), size);
}

void CountSheetTest::cancelBeforeTheFetchFailsAsCancelled()
{
    // The token is cancelled before building starts and no base URL is given, so building must end
    // with PdfExportCancelled thrown out of await.
    HttpCancelToken cancel;
    cancel.cancel();
    StockPdfExport::Request request;
    request.cancel = &cancel;
    request.rows = {row(QStringLiteral("A1"), 1, true)};
    request.withPictures = true;
    QVERIFY_THROWS_EXCEPTION(PdfExportCancelled, TestApp::await(StockPdfExport::buildCountSheet(request)));
}

void CountSheetTest::namesReadBackAsWritten_data()
{
    QTest::addColumn<QString>("name");
    // The font draws these with glyphs of its own: a tone mark lowered or moved over an upper or
    // lower vowel, sara am split into nikhahit and sara aa (the nikhahit drawn before the tone mark).
    QTest::newRow("tone mark over an upper vowel, sara am") << QStringLiteral("น้ำดื่มตราช้าง 600 มล.");
    QTest::newRow("mai tho over sara i") << QStringLiteral("ชิ้น");
    QTest::newRow("mai ek over sara ii") << QStringLiteral("ที่นอน กี่ทอผ้า ปี่ชวา");
    QTest::newRow("tone mark beside a tall consonant") << QStringLiteral("ปุ๋ยยูเรีย 46-0-0 ตราหัววัว");
    QTest::newRow("sara am alone and under a tone mark") << QStringLiteral("ทำความสะอาด ค่ำคืน น้ำปลา");
    QTest::newRow("tone mark over a lower vowel") << QStringLiteral("กระดาษทิชชู่ 2 ชั้น");
    // In UTF-16 ษ, ศ, ช and ญ hold the bytes of ")", "(", a line feed and a return.
    QTest::newRow("letters whose bytes need escaping") << QStringLiteral("ฤๅษี ซอสศรีราชา ญี่ปุ่น");
    QTest::newRow("Latin and digits") << QStringLiteral("Coca-Cola 325ml (1x24) A\\B");
    QTest::newRow("Thai, Latin and digits") << QStringLiteral("โค้ก Coke 1.25 ลิตร");
}

void CountSheetTest::namesReadBackAsWritten()
{
    QFETCH(QString, name);
    // Both descriptions hold the name, so each reader must find it exactly twice, once per drawn
    // copy.
    ApiStockBalanceSummaryModel item = row(QStringLiteral("N1"), 5);
    item.itemDescription1 = name; // regular 9
    item.itemDescription2 = name; // regular 8, grey
    const QByteArray bytes = CountSheetDocument::build({item}, {}, QStringLiteral("คลังหน้าร้าน"), false,
                                                       QDateTime::currentDateTime());
    Pdf pdf(bytes);
    // Each where it was drawn, once: not missing, not read twice.
    const QString qtPdf = pdf.document.getAllText(0).text();
    QVERIFY2(qtPdf.count(name) == 2, qPrintable(QStringLiteral("Qt PDF read: ") + qtPdf));
    const QString poppler = popplerText(bytes);
    QVERIFY2(poppler.count(name) == 2, qPrintable(QStringLiteral("pdftotext read: ") + poppler));
}

void CountSheetTest::attachingTheTextKeepsThePages()
{
    // Two pages drawn through the text layer, with the shapes, a picture, colours and a clipped
    // line of the sheet, read back and rendered before and after their text is attached.
    QByteArray written;
    QBuffer buffer(&written);
    buffer.open(QIODevice::WriteOnly);
    PdfTextLayer text;
    {
        // Resolution 72 with no margins makes painter units points on an A4 page.
        QPdfWriter writer(&buffer);
        writer.setResolution(72);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        QPainter painter(&writer);
        QFont font(QStringLiteral("Prompt"));
        font.setPixelSize(9);
        painter.setFont(font);
        QImage image;
        QVERIFY(image.loadFromData(CountSheetPictureFetcher::shrink(picture(60, 40, Qt::darkCyan))));
        // Each writer page is matched by a text-layer page, so recorded lines attach to the page
        // they were drawn on.
        for (int page = 0; page < 2; ++page) {
            if (page > 0) {
                writer.newPage();
                text.newPage();
            }
            painter.fillRect(QRectF(24, 26, 300, 20), QColor(240, 242, 245));
            painter.drawImage(QRectF(30, 60, 32, 32), image);
            painter.setPen(Qt::black);
            // Lines drawn through the text layer are recorded as well as painted; the fills, the
            // image and the frame are plain painting.
            text.drawLine(painter, QRectF(24, 26, 300, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("น้ำดื่มตราช้าง 600 มล."));
            text.drawLine(painter, QRectF(24, 100, 300, 12), Qt::AlignRight | Qt::AlignBottom, QStringLiteral("หน้า %1 / 2").arg(page + 1));
            painter.setPen(QColor(107, 114, 128));
            text.drawLine(painter, QRectF(24, 120, 40, 12), Qt::AlignHCenter | Qt::AlignVCenter,
                          QStringLiteral("ชิ้นยาวเกินช่องของมันไปมาก")); // wider than its box: clipped
            painter.setPen(QPen(QColor(181, 188, 198), 0.5));
            painter.drawRect(QRectF(24, 26, 300, 120));
        }
        // The painter is ended and the writer leaves its scope before the bytes are used, which
        // finishes the PDF in written.
        painter.end();
    }
    // applyTo gives back new bytes with the recorded text attached; they must differ from the
    // written ones.
    const QByteArray marked = text.applyTo(written);
    QVERIFY(marked != written);
    Pdf before(written);
    Pdf after(marked);
    QCOMPARE(after.document.pageCount(), 2);
    for (int page = 0; page < 2; ++page) {
        // Renders before and after must match pixel for pixel, and even the clipped line must read
        // back in full.
        QCOMPARE(after.render(page), before.render(page));
        QVERIFY(after.text(page).contains(QStringLiteral("น้ำดื่มตราช้าง 600 มล.")));
        QVERIFY(after.text(page).contains(QStringLiteral("ชิ้นยาวเกินช่องของมันไปมาก")));
    }
}

void CountSheetTest::unmatchedTextObjectsLeaveThePdfAsWritten()
{
    QByteArray written;
    QBuffer buffer(&written);
    buffer.open(QIODevice::WriteOnly);
    PdfTextLayer text;
    {
        QPdfWriter writer(&buffer);
        QPainter painter(&writer);
        painter.setFont(QFont(QStringLiteral("Prompt")));
        text.drawLine(painter, QRectF(0, 0, 300, 40), Qt::AlignLeft, QStringLiteral("ชิ้น"));
        // This text object is painted directly, so the layer has no record of it.
        painter.drawText(QRectF(0, 40, 300, 40), QStringLiteral("ข้างนอก")); // a text object of no line
        painter.end();
    }
    // mark gives nothing back when its list does not match the file's text objects, or when it
    // names more pages than the file has.
    QVERIFY(!PdfActualText::mark(written, {{{QStringLiteral("ชิ้น"), 1}}}));
    QVERIFY(!PdfActualText::mark(written, {{}, {}})); // more pages than the file has
    // applyTo must warn that the text could not be attached and return the written bytes
    // unchanged, which still load as a PDF.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("could not be attached")));
    QCOMPARE(text.applyTo(written), written);
    QCOMPARE(Pdf(written).document.status(), QPdfDocument::Status::Ready);
}

QTEST_MAIN(CountSheetTest)
#include "tst_count_sheet.moc"
