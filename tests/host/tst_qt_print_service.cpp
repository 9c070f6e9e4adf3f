// The host's printing: the dialog's choice, then the document handed on as it is (the PDF's own
// bytes to a file, the PDF to the CUPS queue with the dialog's printer, copies and pages), or its
// chosen pages rendered onto the printer where neither applies.
#include "scripted_print_dialog.h"
#include "test_app.h"

#include "module/count_sheet_document.h"
#include "plugins/libcups_queue.h"

#include <QBuffer>
#include <QMutex>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QTcpServer>
#include <QtTest>

using namespace quelmar;

namespace {

using Options = QList<std::pair<QByteArray, QByteArray>>;

/** The CUPS server as the service sees it: keeps every job, and refuses them when told. */
class RecordingCupsQueue : public CupsQueue
{
public:
    QString refusal;

    QString submit(const CupsJob &job) override
    {
        QMutexLocker lock(&m_mutex);
        m_jobs.push_back(job);
        return refusal;
    }
    std::vector<CupsJob> jobs()
    {
        QMutexLocker lock(&m_mutex);
        return m_jobs;
    }

private:
    QMutex m_mutex; // jobs arrive on the print worker's thread
    std::vector<CupsJob> m_jobs;
};

/** A document whose pages are filled with the given colours, in order. */
QByteArray colouredPages(const QList<QColor> &colours, const QPageSize &pageSize)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(pageSize);
        writer.setPageMargins(QMarginsF());
        QPainter painter(&writer);
        for (qsizetype i = 0; i < colours.size(); ++i) {
            if (i > 0)
                writer.newPage();
            painter.fillRect(QRect(0, 0, writer.width(), writer.height()), colours[i]);
        }
    }
    return bytes;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool printed(QtPrintService &service, const QByteArray &pdf)
{
    return TestApp::await(
        service.layoutPdf([pdf](const QPageSize &) { return pdf; }, QStringLiteral("stock-count.pdf"),
                          QPageSize(QPageSize::A4)));
}

/** The failure's code and message; an empty code when the call printed instead. */
std::pair<QString, QString> failureOf(QtPrintService &service, const QByteArray &pdf)
{
    try {
        printed(service, pdf);
    } catch (const PlatformException &e) {
        return {e.code(), e.message()};
    }
    return {};
}

QString textOf(QPdfDocument &document, int page)
{
    return document.getAllText(page).text().remove(QRegularExpression(QStringLiteral("\\s")));
}

std::vector<ApiStockBalanceSummaryModel> stockRows(int count)
{
    std::vector<ApiStockBalanceSummaryModel> rows(count);
    for (int i = 0; i < count; ++i) {
        rows[i].whouseName = QStringLiteral("คลังหลัก");
        rows[i].itemCode = QStringLiteral("SKU-%1").arg(i + 1, 4, 10, QLatin1Char('0'));
        rows[i].itemDescription1 = QStringLiteral("ปากกาลูกลื่น สีน้ำเงิน กล่อง %1").arg(i + 1);
        rows[i].unitName = QStringLiteral("กล่อง");
        rows[i].onhandQty = i;
    }
    return rows;
}

} // namespace

class QtPrintServiceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void toAFileThePdfItself_data();
    void toAFileThePdfItself();
    void theCountSheetToAFileIsItsPdf();
    void somePagesToAFileAreRendered_data();
    void somePagesToAFileAreRendered();
    void toAPrinterThroughCups_data();
    void toAPrinterThroughCups();
    void refusedBeforeAnythingIsSent_data();
    void refusedBeforeAnythingIsSent();
    void aRefusingServerFails_data();
    void aRefusingServerFails();
    void cancelBuildsAndPrintsNothing();
};

void QtPrintServiceTest::toAFileThePdfItself_data()
{
    QTest::addColumn<int>("pageCount");
    QTest::addColumn<std::optional<QPageSize>>("userChoice");
    QTest::addColumn<QPageRanges>("pages");

    const std::optional<QPageSize> offered;
    QTest::newRow("one page") << 1 << offered << QPageRanges();
    QTest::newRow("three pages") << 3 << offered << QPageRanges();
    QTest::newRow("paper changed in the dialog") << 2 << std::optional<QPageSize>(QPageSize(QPageSize::Letter))
                                                 << QPageRanges();
    QTest::newRow("a range over every page") << 3 << offered << QPageRanges::fromString(QStringLiteral("1-9999"));
}

void QtPrintServiceTest::toAFileThePdfItself()
{
    QFETCH(int, pageCount);
    QFETCH(std::optional<QPageSize>, userChoice);
    QFETCH(QPageRanges, pages);

    QTemporaryDir dir;
    ScriptedPrintDialog service;
    service.fileName = dir.filePath(QStringLiteral("out.pdf"));
    service.paper = userChoice;
    service.pages = pages;
    const QPageSize a4(QPageSize::A4);
    std::optional<QPageSize> builtFor;
    QByteArray pdf;
    const bool done = TestApp::await(service.layoutPdf(
        [&](const QPageSize &paper) {
            builtFor = paper;
            pdf = colouredPages(QList<QColor>(pageCount, Qt::red), paper);
            return pdf;
        },
        QStringLiteral("ใบตรวจนับ"), a4));

    QVERIFY(done);
    QCOMPARE(service.docNameSeen, QStringLiteral("ใบตรวจนับ"));
    QVERIFY(service.paperOffered.isEquivalentTo(a4));
    QVERIFY(builtFor && builtFor->isEquivalentTo(userChoice.value_or(a4)));
    QCOMPARE(readFile(service.fileName), pdf);
}

void QtPrintServiceTest::theCountSheetToAFileIsItsPdf()
{
    QVERIFY(CountSheetDocument::ensureFonts());
    const auto rows = stockRows(160);
    const QByteArray sheet = CountSheetDocument::build(rows, {}, QStringLiteral("คลังหลัก"), false,
                                                       QDateTime(QDate(2026, 3, 2), QTime(9, 30)));
    QTemporaryDir dir;
    ScriptedPrintDialog service;
    service.fileName = dir.filePath(QStringLiteral("stock-count.pdf"));
    QVERIFY(printed(service, sheet));

    QCOMPARE(QFileInfo(service.fileName).size(), sheet.size());
    QPdfDocument file;
    QCOMPARE(file.load(service.fileName), QPdfDocument::Error::None);
    QVERIFY2(file.pageCount() > 2, "the sheet should run over several pages");
    // Qt PDF's text extraction spaces out some pages of Thai letter by letter: compared without blanks.
    const QString first = textOf(file, 0);
    QVERIFY2(first.contains(QStringLiteral("ใบนับสต๊อก")) && first.contains(QStringLiteral("SKU-0001")),
             qPrintable(first.left(200)));
    const QString last = textOf(file, file.pageCount() - 1);
    QVERIFY2(last.contains(QStringLiteral("SKU-0160")), qPrintable(last.right(200)));
}

void QtPrintServiceTest::somePagesToAFileAreRendered_data()
{
    QTest::addColumn<QString>("pages");
    QTest::addColumn<QList<QColor>>("expected");

    QTest::newRow("the middle two") << QStringLiteral("2-3") << QList<QColor>{Qt::green, Qt::blue};
    QTest::newRow("past the end") << QStringLiteral("3-9") << QList<QColor>{Qt::blue, Qt::yellow};
    QTest::newRow("two ranges in order") << QStringLiteral("4,1") << QList<QColor>{Qt::red, Qt::yellow};
}

void QtPrintServiceTest::somePagesToAFileAreRendered()
{
    QFETCH(QString, pages);
    QFETCH(QList<QColor>, expected);

    QTemporaryDir dir;
    ScriptedPrintDialog service;
    service.fileName = dir.filePath(QStringLiteral("out.pdf"));
    service.pages = QPageRanges::fromString(pages);
    QVERIFY(!service.pages.isEmpty());
    QVERIFY(printed(service, colouredPages({Qt::red, Qt::green, Qt::blue, Qt::yellow}, QPageSize(QPageSize::A4))));

    QPdfDocument output;
    QCOMPARE(output.load(service.fileName), QPdfDocument::Error::None);
    QCOMPARE(output.pageCount(), expected.size());
    for (int page = 0; page < expected.size(); ++page) {
        const QColor seen = output.render(page, QSize(60, 80)).pixelColor(30, 40);
        const QColor wanted = expected[page];
        QVERIFY2(qAbs(seen.red() - wanted.red()) < 40 && qAbs(seen.green() - wanted.green()) < 40
                     && qAbs(seen.blue() - wanted.blue()) < 40,
                 qPrintable(QStringLiteral("page %1 shows %2, not %3").arg(page + 1).arg(seen.name(), wanted.name())));
    }
}

void QtPrintServiceTest::toAPrinterThroughCups_data()
{
    QTest::addColumn<QString>("printerName");
    QTest::addColumn<int>("copies");
    QTest::addColumn<bool>("collate");
    QTest::addColumn<QString>("pages");
    QTest::addColumn<QPrinter::DuplexMode>("duplex");
    QTest::addColumn<QPageSize>("paper");
    QTest::addColumn<QString>("printer");
    QTest::addColumn<QString>("instance");
    QTest::addColumn<Options>("options");

    const QPageSize a4(QPageSize::A4);
    QTest::newRow("defaults") << "Office" << 1 << false << "" << QPrinter::DuplexNone << a4 << "Office" << ""
                              << Options{{"sides", "one-sided"}, {"media", "A4"}};
    QTest::newRow("copies, collated") << "Office" << 3 << true << "" << QPrinter::DuplexNone << a4 << "Office" << ""
                                      << Options{{"copies", "3"},
                                                 {"multiple-document-handling", "separate-documents-collated-copies"},
                                                 {"sides", "one-sided"},
                                                 {"media", "A4"}};
    QTest::newRow("copies, uncollated")
        << "Office" << 2 << false << "" << QPrinter::DuplexNone << a4 << "Office" << ""
        << Options{{"copies", "2"},
                   {"multiple-document-handling", "separate-documents-uncollated-copies"},
                   {"sides", "one-sided"},
                   {"media", "A4"}};
    QTest::newRow("some pages, two-sided, an instance")
        << "Office/duplex" << 1 << false << "2-3" << QPrinter::DuplexAuto << a4 << "Office" << "duplex"
        << Options{{"page-ranges", "2-3"}, {"sides", "two-sided-long-edge"}, {"media", "A4"}};
    QTest::newRow("a range over every page is every page")
        << "Office" << 1 << false << "1-9999" << QPrinter::DuplexShortSide << QPageSize(QPageSize::Letter) << "Office"
        << "" << Options{{"sides", "two-sided-short-edge"}, {"media", "Letter"}};
}

void QtPrintServiceTest::toAPrinterThroughCups()
{
    QFETCH(QString, printerName);
    QFETCH(int, copies);
    QFETCH(bool, collate);
    QFETCH(QString, pages);
    QFETCH(QPrinter::DuplexMode, duplex);
    QFETCH(QPageSize, paper);
    QFETCH(QString, printer);
    QFETCH(QString, instance);
    QFETCH(Options, options);

    auto queue = std::make_shared<RecordingCupsQueue>();
    ScriptedPrintDialog service(queue);
    service.printerName = printerName;
    service.copies = copies;
    service.collate = collate;
    service.pages = QPageRanges::fromString(pages);
    service.duplex = duplex;
    service.paper = paper;
    const QByteArray pdf = colouredPages({Qt::red, Qt::green, Qt::blue}, QPageSize(QPageSize::A4));
    QVERIFY(printed(service, pdf));

    const auto jobs = queue->jobs();
    QCOMPARE(jobs.size(), size_t(1));
    QCOMPARE(jobs[0].printer, printer);
    QCOMPARE(jobs[0].instance, instance);
    QCOMPARE(jobs[0].title, QStringLiteral("stock-count.pdf"));
    QCOMPARE(jobs[0].options, options);
    QCOMPARE(jobs[0].pdf, pdf);
}

void QtPrintServiceTest::refusedBeforeAnythingIsSent_data()
{
    QTest::addColumn<QByteArray>("pdf");
    QTest::addColumn<QString>("pages");
    QTest::addColumn<bool>("toPrinter");

    const QByteArray twoPages = colouredPages({Qt::red, Qt::green}, QPageSize(QPageSize::A4));
    for (const bool toPrinter : {false, true}) {
        const char *road = toPrinter ? "printer" : "file";
        QTest::addRow("%s: empty", road) << QByteArray() << "" << toPrinter;
        QTest::addRow("%s: not a PDF", road) << QByteArray("<html>502 Bad Gateway</html>") << "" << toPrinter;
        QTest::addRow("%s: cut short", road) << twoPages.left(200) << "" << toPrinter;
        QTest::addRow("%s: pages past the end", road) << twoPages << "5-6" << toPrinter;
    }
}

void QtPrintServiceTest::refusedBeforeAnythingIsSent()
{
    QFETCH(QByteArray, pdf);
    QFETCH(QString, pages);
    QFETCH(bool, toPrinter);

    QTemporaryDir dir;
    auto queue = std::make_shared<RecordingCupsQueue>();
    ScriptedPrintDialog service(queue);
    service.fileName = dir.filePath(QStringLiteral("out.pdf"));
    if (toPrinter)
        service.printerName = QStringLiteral("Office");
    service.pages = QPageRanges::fromString(pages);
    QCOMPARE(failureOf(service, pdf).first, QStringLiteral("print_failed"));
    QVERIFY(!QFile::exists(service.fileName));
    QVERIFY(queue->jobs().empty());
}

void QtPrintServiceTest::aRefusingServerFails_data()
{
    QTest::addColumn<bool>("realLibcups");
    QTest::newRow("the server refuses the job") << false;
    QTest::newRow("libcups finds no server") << true;
}

void QtPrintServiceTest::aRefusingServerFails()
{
    QFETCH(bool, realLibcups);

    std::shared_ptr<CupsQueue> queue;
    if (realLibcups) {
        // A loopback port nobody listens on: libcups is refused at once, never reaching a real scheduler.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        qputenv("CUPS_SERVER", QByteArray("127.0.0.1:") + QByteArray::number(port));
        queue = std::make_shared<LibCupsQueue>();
    } else {
        auto recording = std::make_shared<RecordingCupsQueue>();
        recording->refusal = QStringLiteral("the printer refused the document: Printer stopped");
        queue = recording;
    }
    ScriptedPrintDialog service(queue);
    service.printerName = QStringLiteral("Office");
    const auto [code, message] = failureOf(service, colouredPages({Qt::red}, QPageSize(QPageSize::A4)));
    QCOMPARE(code, QStringLiteral("print_failed"));
    QVERIFY2(!message.isEmpty(), "the failure should say what went wrong");
    if (!realLibcups)
        QCOMPARE(message, QStringLiteral("the printer refused the document: Printer stopped"));
}

void QtPrintServiceTest::cancelBuildsAndPrintsNothing()
{
    QTemporaryDir dir;
    auto queue = std::make_shared<RecordingCupsQueue>();
    ScriptedPrintDialog service(queue);
    service.fileName = dir.filePath(QStringLiteral("out.pdf"));
    service.accept = false;
    bool built = false;
    const bool done = TestApp::await(service.layoutPdf(
        [&](const QPageSize &paper) {
            built = true;
            return colouredPages({Qt::red}, paper);
        },
        QStringLiteral("job"), QPageSize(QPageSize::A4)));
    QVERIFY(!done);
    QVERIFY(!built);
    QVERIFY(!QFile::exists(service.fileName));
    QVERIFY(queue->jobs().empty());
}

QTEST_MAIN(QtPrintServiceTest)
#include "tst_qt_print_service.moc"
