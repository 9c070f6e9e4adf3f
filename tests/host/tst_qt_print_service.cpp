// The host's printing: the dialog's choice, then the document handed on as it is (the PDF's own
// bytes to a file, the PDF to the CUPS queue with the dialog's printer, copies and pages), or its
// chosen pages rendered onto the printer where neither applies.
// The program's printers are those of its own CUPS server on loopback, never the machine's: the
// server, the CUPS configuration folder and the home (where lpoptions live) are the test's from
// the start.
#include "scripted_print_dialog.h"
#include "test_app.h"

#include "pdf/count_sheet_document.h"
#include "plugins/libcups_queue.h"

#include <QAbstractHttpServer>
#include <QBuffer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QMutex>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QPrinterInfo>
#include <QScopeGuard>
#include <QTcpServer>
#include <QThread>
#include <QtTest>

#include <cups/cups.h>

#include <cstring>

using namespace quelmar;

namespace {

using Options = QList<std::pair<QByteArray, QByteArray>>;

/** The CUPS server as the service sees it: keeps every job, and refuses them when told. */
class RecordingCupsQueue : public CupsQueue
{
public:
    // An empty refusal means the job is accepted; any other text is returned from submit
    // unchanged, and aRefusingServerFails expects it as the failure's message.
    QString refusal;

    // The job is recorded even when it is refused.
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

/**
 * The stand-in's one printer, as its PPD describes it: A4 (its default) and Letter under the
 * names Qt gives them, Legal under a name of its own, and two-sided printing.
 */
constexpr char officePpd[] = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "OFFICE.PPD"
*Manufacturer: "Test"
*Product: "(Office)"
*ModelName: "Office"
*ShortNickName: "Office"
*NickName: "Office"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageSize Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*PageSize USLegal/US Legal: "<</PageSize[612 1008]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageRegion Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*PageRegion USLegal/US Legal: "<</PageSize[612 1008]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "18 18 577 824"
*ImageableArea Letter/US Letter: "18 18 594 774"
*ImageableArea USLegal/US Legal: "18 18 594 990"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
*PaperDimension Letter/US Letter: "612 792"
*PaperDimension USLegal/US Legal: "612 1008"
*OpenUI *Duplex/2-Sided Printing: PickOne
*OrderDependency: 10 AnySetup *Duplex
*DefaultDuplex: None
*Duplex None/Off: "<</Duplex false>>setpagedevice"
*Duplex DuplexNoTumble/Long Edge: "<</Duplex true/Tumble false>>setpagedevice"
*Duplex DuplexTumble/Short Edge: "<</Duplex true/Tumble true>>setpagedevice"
*CloseUI: *Duplex
)ppd";

/**
 * @brief A CUPS server on loopback with one printer, "Office", as far as listing
 * it, describing it (its attributes and its PPD) and one PDF job go (Create-Job, Send-Document,
 * Cancel-Job), so QPrinter and the real libcups submission meet only this server.
 * It answers on a thread of its own: QPrinter asks the CUPS server for its printers with
 * blocking calls from the test's thread.
 */
class FakeCupsServer : public QAbstractHttpServer
{
public:
    // One job as the server received it: Create-Job fills the attributes, and a later
    // Send-Document fills the format and document.
    struct Job {
        /** The job's attributes as libcups encoded them, name → value as text. */
        QMap<QString, QString> attributes;
        // Empty until a Send-Document arrives for this job.
        QString format;
        // The bytes that follow the IPP attributes in the Send-Document request.
        QByteArray document;
    };

    /** A server listening on loopback on a thread of its own, stopped with the returned owner. */
    static std::shared_ptr<FakeCupsServer> start()
    {
        // The thread and the server are both on the heap; finished → deleteLater has the server
        // deleted once its thread's loop has ended.
        auto *thread = new QThread;
        auto *server = new FakeCupsServer;
        server->moveToThread(thread);
        QObject::connect(thread, &QThread::finished, server, &QObject::deleteLater);
        thread->start();
        // Listening happens on the server's own thread, and the blocking connection makes start()
        // return only once the port is known; a port of 0 means listen failed, which initTestCase
        // checks.
        QMetaObject::invokeMethod(
            server, [server] { server->m_port = server->listen(QHostAddress::LocalHost); }, Qt::BlockingQueuedConnection);
        // The deleter never deletes the server itself: it stops the thread, which deletes the
        // server through deleteLater, then deletes the thread.
        return std::shared_ptr<FakeCupsServer>(server, [thread](FakeCupsServer *) {
            thread->quit();
            thread->wait();
            delete thread;
        });
    }

    quint16 port() const { return m_port; }
    std::vector<Job> jobs() const
    {
        QMutexLocker lock(&m_mutex);
        return m_jobs;
    }
    int cancelled() const
    {
        QMutexLocker lock(&m_mutex);
        return m_cancelled;
    }

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        QHttpServerResponder responder = makeResponder(request, socket);
        // The only GET is for the printer's PPD; any other request is read as an IPP request.
        if (request.method() == QHttpServerRequest::Method::Get) {
            if (request.url().path() == u"/printers/Office.ppd")
                responder.write(QByteArray(officePpd), "application/vnd.cups-ppd");
            else
                responder.write(QHttpServerResponder::StatusCode::NotFound);
            return true;
        }
        // ippReadIO moves offset forward as it reads, so once the attributes are read, offset
        // marks where the document starts.
        Reading reading{request.body(), 0};
        ipp_t *ipp = ippNew();
        // IPP_STATE_DATA means the attribute part was read whole; anything else is answered 400
        // with no IPP body.
        if (ippReadIO(&reading, &Reading::read, 1, nullptr, ipp) != IPP_STATE_DATA) {
            ippDelete(ipp);
            responder.write(QHttpServerResponder::StatusCode::BadRequest);
            return true;
        }
        // The response carries the request's version and request id, as ippNewResponse copies
        // them.
        ipp_t *answer = ippNewResponse(ipp);
        // The lock covers only the job list and the cancel count; encoding and writing the answer
        // happen after it is released.
        QMutexLocker lock(&m_mutex);
        switch (ippGetOperation(ipp)) {
        // CUPS-Get-Printers always lists Office, whatever filters the request carries.
        case IPP_OP_CUPS_GET_PRINTERS:
            describePrinter(answer);
            break;
        case IPP_OP_GET_PRINTER_ATTRIBUTES:
            if (namesOffice(ipp))
                describePrinter(answer);
            else
                ippSetStatusCode(answer, IPP_STATUS_ERROR_NOT_FOUND);
            break;
        case IPP_OP_CREATE_JOB:
            // The job id is the job's 1-based position, so the first job is 1.
            m_jobs.push_back(Job{attributesOf(ipp, IPP_TAG_JOB), QString(), QByteArray()});
            ippAddInteger(answer, IPP_TAG_JOB, IPP_TAG_INTEGER, "job-id", int(m_jobs.size()));
            ippAddInteger(answer, IPP_TAG_JOB, IPP_TAG_ENUM, "job-state", IPP_JSTATE_PENDING);
            break;
        case IPP_OP_SEND_DOCUMENT:
            // A Send-Document with no job created before it is answered "not found".
            if (m_jobs.empty()) {
                ippSetStatusCode(answer, IPP_STATUS_ERROR_NOT_FOUND);
                break;
            }
            // The document is attached to the job created last, and the document is every byte
            // after the request's attributes.
            m_jobs.back().format = attributesOf(ipp, IPP_TAG_OPERATION).value(QStringLiteral("document-format"));
            m_jobs.back().document = reading.bytes.mid(reading.offset);
            break;
        // Cancel-Job is only counted; libcupsSendsTheJob expects none.
        case IPP_OP_CANCEL_JOB:
            ++m_cancelled;
            break;
        default:
            ippSetStatusCode(answer, IPP_STATUS_ERROR_OPERATION_NOT_SUPPORTED);
            break;
        }
        lock.unlock();
        QByteArray body;
        // Setting the answer back to idle makes ippWriteIO encode it from the start.
        ippSetState(answer, IPP_STATE_IDLE);
        ippWriteIO(&body, &writeTo, 1, nullptr, answer);
        ippDelete(answer);
        ippDelete(ipp);
        // The headers and body are written by hand so that the Content-Length matches the encoded
        // answer exactly.
        responder.writeStatusLine(QHttpServerResponder::StatusCode::Ok);
        responder.writeHeader("Content-Type", "application/ipp");
        responder.writeHeader("Content-Length", QByteArray::number(body.size()));
        responder.writeBody(body);
        return true;
    }
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
    }

private:
    struct Reading {
        QByteArray bytes;
        qsizetype offset;
        // Copies at most what is left and returns 0 at the end. For example, with 100 bytes, an
        // offset of 90 and 32 wanted, 10 bytes are copied and the offset becomes 100.
        static ssize_t read(void *context, ipp_uchar_t *buffer, size_t wanted)
        {
            auto *self = static_cast<Reading *>(context);
            const size_t count = std::min(wanted, size_t(self->bytes.size() - self->offset));
            std::memcpy(buffer, self->bytes.constData() + self->offset, count);
            self->offset += qsizetype(count);
            return ssize_t(count);
        }
    };
    static ssize_t writeTo(void *context, ipp_uchar_t *buffer, size_t count)
    {
        static_cast<QByteArray *>(context)->append(reinterpret_cast<const char *>(buffer), qsizetype(count));
        return ssize_t(count);
    }
    // Only attributes of the given group are taken, and the unnamed separators between groups are
    // skipped. Each value is text from ippAttributeString, cut to fit 1024 bytes, and QMap::insert
    // keeps the last value of a repeated name.
    static QMap<QString, QString> attributesOf(ipp_t *ipp, ipp_tag_t group)
    {
        QMap<QString, QString> attributes;
        for (ipp_attribute_t *a = ippFirstAttribute(ipp); a; a = ippNextAttribute(ipp)) {
            if (ippGetGroupTag(a) != group || !ippGetName(a))
                continue;
            char value[1024];
            ippAttributeString(a, value, sizeof value);
            attributes.insert(QString::fromUtf8(ippGetName(a)), QString::fromUtf8(value));
        }
        return attributes;
    }
    // True only for a printer-uri ending in /printers/Office; other printers are answered "not
    // found".
    static bool namesOffice(ipp_t *ipp)
    {
        ipp_attribute_t *uri = ippFindAttribute(ipp, "printer-uri", IPP_TAG_URI);
        return uri && QByteArray(ippGetString(uri, 0, nullptr)).endsWith("/printers/Office");
    }
    void describePrinter(ipp_t *answer) const
    {
        // The URI carries the server's own port, so libcups sends the job back to this same
        // server.
        const QByteArray uri = "ipp://127.0.0.1:" + QByteArray::number(m_port) + "/printers/Office";
        ippAddString(answer, IPP_TAG_PRINTER, IPP_TAG_URI, "printer-uri-supported", nullptr, uri.constData());
        ippAddString(answer, IPP_TAG_PRINTER, IPP_TAG_KEYWORD, "uri-security-supported", nullptr, "none");
        ippAddString(answer, IPP_TAG_PRINTER, IPP_TAG_KEYWORD, "uri-authentication-supported", nullptr, "none");
        ippAddString(answer, IPP_TAG_PRINTER, IPP_TAG_NAME, "printer-name", nullptr, "Office");
        ippAddInteger(answer, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-state", IPP_PSTATE_IDLE);
        ippAddBoolean(answer, IPP_TAG_PRINTER, "printer-is-accepting-jobs", 1);
        ippAddString(answer, IPP_TAG_PRINTER, IPP_TAG_TEXT, "printer-info", nullptr, "Office");
        ippAddString(answer, IPP_TAG_PRINTER, IPP_TAG_TEXT, "printer-make-and-model", nullptr, "Office");
        // The type bits announce two-sided printing, copies and collating, and
        // document-format-supported offers PDF only.
        ippAddInteger(answer, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-type",
                      CUPS_PRINTER_LOCAL | CUPS_PRINTER_COLOR | CUPS_PRINTER_DUPLEX | CUPS_PRINTER_COPIES
                          | CUPS_PRINTER_COLLATE);
        ippAddString(answer, IPP_TAG_PRINTER, IPP_TAG_MIMETYPE, "document-format-supported", nullptr, "application/pdf");
    }

    // Written once on the server's thread, before start() returns, and only read after that.
    quint16 m_port = 0;
    mutable QMutex m_mutex;
    std::vector<Job> m_jobs;
    int m_cancelled = 0;
};

/** A document whose pages are filled with the given colours, in order. */
QByteArray colouredPages(const QList<QColor> &colours, const QPageSize &pageSize)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer and painter live in an inner block, so the PDF is finished into the buffer
        // before the bytes are returned.
        QPdfWriter writer(&buffer);
        writer.setPageSize(pageSize);
        // No margins, so each fill covers the whole page.
        writer.setPageMargins(QMarginsF());
        QPainter painter(&writer);
        for (qsizetype i = 0; i < colours.size(); ++i) {
            // The writer starts on a first page, so a new page is added only before each page
            // after it.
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
    // Empty when the file is missing, so the comparison with the expected PDF fails.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool printed(QtPrintService &service, const QByteArray &pdf)
{
    // The builder ignores the paper and returns the same bytes; the result is false when the
    // dialog is cancelled.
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
    // Every whitespace character is removed before matching.
    return document.getAllText(page).text().remove(QRegularExpression(QStringLiteral("\\s")));
}

std::vector<ApiStockBalanceSummaryModel> stockRows(int count)
{
    // Codes are zero-padded to four digits, SKU-0001 to SKU-0160 for 160 rows, and each row's
    // on-hand quantity is its index.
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

private:
    // One folder serves as both the CUPS configuration folder and HOME, so both places where
    // lpoptions can be read hold the test's file.
    QTemporaryDir m_cupsHome;
    std::shared_ptr<FakeCupsServer> m_cups;

private Q_SLOTS:
    void initTestCase();
    void theMachinesPrintersAreTheStandIns();
    void toAFileThePdfItself_data();
    void toAFileThePdfItself();
    void theCountSheetToAFileIsItsPdf();
    void somePagesToAFileAreRendered_data();
    void somePagesToAFileAreRendered();
    void toAPrinterThroughCups_data();
    void toAPrinterThroughCups();
    void refusedBeforeAnythingIsSent_data();
    void refusedBeforeAnythingIsSent();
    void libcupsSendsTheJob();
    void aRefusingServerFails_data();
    void aRefusingServerFails();
    void cancelBuildsAndPrintsNothing();
};

void QtPrintServiceTest::initTestCase()
{
    // Before the first QPrinter or libcups call: libcups reads these once per thread. The
    // configuration folder holds only lpoptions: Office is the default, with an instance "duplex".
    QVERIFY(m_cupsHome.isValid());
    QFile lpoptions(m_cupsHome.filePath(QStringLiteral("lpoptions")));
    QVERIFY(lpoptions.open(QIODevice::WriteOnly));
    // "Default Office" makes Office the default, and the Dest line adds the instance "duplex" with
    // two-sided long-edge printing.
    lpoptions.write("Default Office\nDest Office/duplex sides=two-sided-long-edge\n");
    lpoptions.close();
    m_cups = FakeCupsServer::start();
    QVERIFY(m_cups->port());
    // libcups takes its server as host:port from CUPS_SERVER, so every request goes to the
    // loopback server.
    qputenv("CUPS_SERVER", QByteArray("127.0.0.1:") + QByteArray::number(m_cups->port()));
    qputenv("CUPS_SERVERROOT", QFile::encodeName(m_cupsHome.path()));
    qputenv("HOME", QFile::encodeName(m_cupsHome.path()));
    // LPDEST and PRINTER would override the default destination, so they are cleared.
    qunsetenv("LPDEST");
    qunsetenv("PRINTER");
}

void QtPrintServiceTest::theMachinesPrintersAreTheStandIns()
{
    // The instance from lpoptions is listed as a printer of its own, next to Office.
    QCOMPARE(QPrinterInfo::availablePrinterNames(), (QStringList{QStringLiteral("Office"), QStringLiteral("Office/duplex")}));
    QCOMPARE(QPrinterInfo::defaultPrinterName(), QStringLiteral("Office"));
    QPrinter printer;
    QCOMPARE(printer.printerName(), QStringLiteral("Office"));
    // A4 comes from the PPD's DefaultPageSize.
    QCOMPARE(printer.pageLayout().pageSize().key(), QStringLiteral("A4"));
}

void QtPrintServiceTest::toAFileThePdfItself_data()
{
    // userChoice is empty when the dialog keeps the offered paper, and pages is empty when every
    // page is chosen.
    QTest::addColumn<int>("pageCount");
    QTest::addColumn<std::optional<QPageSize>>("userChoice");
    QTest::addColumn<QPageRanges>("pages");

    const std::optional<QPageSize> offered;
    QTest::newRow("one page") << 1 << offered << QPageRanges();
    QTest::newRow("three pages") << 3 << offered << QPageRanges();
    QTest::newRow("paper changed in the dialog") << 2 << std::optional<QPageSize>(QPageSize(QPageSize::Letter))
                                                 << QPageRanges();
    // 1-9999 covers all three pages, so the file must still be the PDF's own bytes.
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
    // The builder records the paper it was asked for and keeps the PDF it returns, for the byte
    // comparison below.
    const bool done = TestApp::await(service.layoutPdf(
        [&](const QPageSize &paper) {
            builtFor = paper;
            pdf = colouredPages(QList<QColor>(pageCount, Qt::red), paper);
            return pdf;
        },
        QStringLiteral("ใบตรวจนับ"), a4));

    QVERIFY(done);
    QCOMPARE(service.docNameSeen, QStringLiteral("ใบตรวจนับ"));
    // The dialog is offered the A4 given to layoutPdf.
    QVERIFY(service.paperOffered.isEquivalentTo(a4));
    // The PDF is built for the paper chosen in the dialog, or for the offered A4 when nothing was
    // changed.
    QVERIFY(builtFor && builtFor->isEquivalentTo(userChoice.value_or(a4)));
    QCOMPARE(readFile(service.fileName), pdf);
}

void QtPrintServiceTest::theCountSheetToAFileIsItsPdf()
{
    QVERIFY(CountSheetDocument::ensureFonts());
    // 160 rows, so the sheet runs over several pages.
    const auto rows = stockRows(160);
    const QByteArray sheet = CountSheetDocument::build(rows, {}, QStringLiteral("คลังหลัก"), false,
                                                       QDateTime(QDate(2026, 3, 2), QTime(9, 30)));
    QTemporaryDir dir;
    ScriptedPrintDialog service;
    service.fileName = dir.filePath(QStringLiteral("stock-count.pdf"));
    QVERIFY(printed(service, sheet));

    // The file is the sheet's bytes written unchanged, so the sizes match.
    QCOMPARE(QFileInfo(service.fileName).size(), sheet.size());
    QPdfDocument file;
    QCOMPARE(file.load(service.fileName), QPdfDocument::Error::None);
    QVERIFY2(file.pageCount() > 2, "the sheet should run over several pages");
    // Qt PDF's text extraction spaces out some pages of Thai letter by letter: compared without blanks.
    const QString first = textOf(file, 0);
    QVERIFY2(first.contains(QStringLiteral("ใบนับสต๊อก")) && first.contains(QStringLiteral("SKU-0001")),
             qPrintable(first.left(200)));
    const QString last = textOf(file, file.pageCount() - 1);
    // The last row on the last page shows that no rows were lost between pages.
    QVERIFY2(last.contains(QStringLiteral("SKU-0160")), qPrintable(last.right(200)));
}

void QtPrintServiceTest::somePagesToAFileAreRendered_data()
{
    QTest::addColumn<QString>("pages");
    QTest::addColumn<QList<QColor>>("expected");

    // The source has four pages, red, green, blue and yellow.
    QTest::newRow("the middle two") << QStringLiteral("2-3") << QList<QColor>{Qt::green, Qt::blue};
    // 3-9 on a four-page document prints only pages 3 and 4.
    QTest::newRow("past the end") << QStringLiteral("3-9") << QList<QColor>{Qt::blue, Qt::yellow};
    // "4,1" prints in document order, page 1 then page 4, not in the order written.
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
        // The centre of a small render is sampled, and each channel may differ by up to 39 to
        // allow for rendering differences.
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
    // printer and instance are how the dialog's printer name must be split in the job, and options
    // are the CUPS options expected, in order.
    QTest::addColumn<QString>("printer");
    QTest::addColumn<QString>("instance");
    QTest::addColumn<Options>("options");

    const QPageSize a4(QPageSize::A4);
    // With one copy, no copies or multiple-document-handling option is sent; sides and media
    // always are.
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
    // "Office/duplex" arrives as printer Office with instance duplex, and DuplexAuto arrives as
    // two-sided-long-edge.
    QTest::newRow("some pages, two-sided, an instance")
        << "Office/duplex" << 1 << false << "2-3" << QPrinter::DuplexAuto << a4 << "Office" << "duplex"
        << Options{{"page-ranges", "2-3"}, {"sides", "two-sided-long-edge"}, {"media", "A4"}};
    // A range over every page sends no page-ranges option, and Letter keeps its own name.
    QTest::newRow("a range over every page is every page")
        << "Office" << 1 << false << "1-9999" << QPrinter::DuplexShortSide << QPageSize(QPageSize::Letter) << "Office"
        << "" << Options{{"sides", "two-sided-short-edge"}, {"media", "Letter"}};
    // Legal is sent under the PPD's own name for it, USLegal.
    QTest::newRow("a paper under the printer's own name")
        << "Office" << 1 << false << "" << QPrinter::DuplexNone << QPageSize(QPageSize::Legal) << "Office" << ""
        << Options{{"sides", "one-sided"}, {"media", "USLegal"}};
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

    // The recording queue takes the job as the service built it, with no libcups involved.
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
    // The PDF is sent unchanged; page selection is left to the server through page-ranges.
    QCOMPARE(jobs[0].pdf, pdf);
}

void QtPrintServiceTest::refusedBeforeAnythingIsSent_data()
{
    QTest::addColumn<QByteArray>("pdf");
    QTest::addColumn<QString>("pages");
    QTest::addColumn<bool>("toPrinter");

    const QByteArray twoPages = colouredPages({Qt::red, Qt::green}, QPageSize(QPageSize::A4));
    // Each bad input is tried on both routes: to a file and to the printer.
    for (const bool toPrinter : {false, true}) {
        const char *road = toPrinter ? "printer" : "file";
        QTest::addRow("%s: empty", road) << QByteArray() << "" << toPrinter;
        QTest::addRow("%s: not a PDF", road) << QByteArray("<html>502 Bad Gateway</html>") << "" << toPrinter;
        // The first 200 bytes of a valid two-page PDF.
        QTest::addRow("%s: cut short", road) << twoPages.left(200) << "" << toPrinter;
        // Pages 5-6 of a two-page document leave nothing to print.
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
    // Each case ends in print_failed, with neither a file written nor a job submitted.
    QCOMPARE(failureOf(service, pdf).first, QStringLiteral("print_failed"));
    QVERIFY(!QFile::exists(service.fileName));
    QVERIFY(queue->jobs().empty());
}

void QtPrintServiceTest::libcupsSendsTheJob()
{
    // The real LibCupsQueue, which CUPS_SERVER points at the loopback server started in
    // initTestCase.
    ScriptedPrintDialog service(std::make_shared<LibCupsQueue>());
    service.printerName = QStringLiteral("Office");
    service.copies = 2;
    service.collate = true;
    service.pages = QPageRanges::fromString(QStringLiteral("2-3"));
    service.duplex = QPrinter::DuplexLongSide;
    const QByteArray pdf = colouredPages({Qt::red, Qt::green, Qt::blue}, QPageSize(QPageSize::A4));
    QVERIFY(printed(service, pdf));

    const auto jobs = m_cups->jobs();
    QCOMPARE(jobs.size(), size_t(1));
    const FakeCupsServer::Job &job = jobs[0];
    const QMap<QString, QString> sent = job.attributes;
    QCOMPARE(sent.value(QStringLiteral("copies")), QStringLiteral("2"));
    QCOMPARE(sent.value(QStringLiteral("multiple-document-handling")), QStringLiteral("separate-documents-collated-copies"));
    QCOMPARE(sent.value(QStringLiteral("page-ranges")), QStringLiteral("2-3"));
    QCOMPARE(sent.value(QStringLiteral("sides")), QStringLiteral("two-sided-long-edge"));
    QCOMPARE(job.format, QStringLiteral("application/pdf"));
    QCOMPARE(job.document, pdf);
    // No Cancel-Job means libcups sent the job through to the end.
    QCOMPARE(m_cups->cancelled(), 0);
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
    // Each job reads the setting afresh: the stand-in is the server again for the next test.
    const auto standIn = qScopeGuard([server = qgetenv("CUPS_SERVER")] { qputenv("CUPS_SERVER", server); });
    if (realLibcups) {
        // A loopback port nobody listens on: libcups is refused at once, never reaching a real scheduler.
        QTcpServer closed;
        // Listening and then closing at once yields a loopback port that is free and that nothing
        // answers on.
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
    // libcups words its own message, so only the recorded refusal is compared word for word.
    if (!realLibcups)
        QCOMPARE(message, QStringLiteral("the printer refused the document: Printer stopped"));
}

void QtPrintServiceTest::cancelBuildsAndPrintsNothing()
{
    QTemporaryDir dir;
    auto queue = std::make_shared<RecordingCupsQueue>();
    ScriptedPrintDialog service(queue);
    service.fileName = dir.filePath(QStringLiteral("out.pdf"));
    // The dialog is cancelled.
    service.accept = false;
    bool built = false;
    const bool done = TestApp::await(service.layoutPdf(
        [&](const QPageSize &paper) {
            built = true;
            return colouredPages({Qt::red}, paper);
        },
        QStringLiteral("job"), QPageSize(QPageSize::A4)));
    QVERIFY(!done);
    // Cancelling stops everything before the builder runs, so no PDF is built, no file is written
    // and no job is sent.
    QVERIFY(!built);
    QVERIFY(!QFile::exists(service.fileName));
    QVERIFY(queue->jobs().empty());
}

QTEST_MAIN(QtPrintServiceTest)
#include "tst_qt_print_service.moc"
