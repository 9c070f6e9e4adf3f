// The host's printing: the dialog's choice, then the document's pages rendered onto the printer.
#include "test_app.h"

#include "plugins/qt_print_service.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QPrinter>
#include <QtTest>

using namespace quelmar;

namespace {

/** The print dialog answered by the test: print into a PDF file on the chosen paper, or cancel. */
class PrintToFile : public QtPrintService
{
public:
    QString outputPath;
    bool accept = true;
    std::optional<QPageSize> userChoosesPaper;
    QString docNameSeen;

protected:
    QCoro::Task<bool> askPrinter(QPrinter &printer) override
    {
        docNameSeen = printer.docName();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(outputPath);
        if (userChoosesPaper)
            printer.setPageSize(*userChoosesPaper);
        const bool accepted = accept;
        co_return accepted;
    }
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

QColor centreColour(QPdfDocument &document, int page)
{
    const QImage image = document.render(page, QSize(60, 80));
    return image.pixelColor(30, 40);
}

} // namespace

class QtPrintServiceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void printsEveryPageInOrder_data();
    void printsEveryPageInOrder();
    void cancelBuildsAndPrintsNothing();
    void unreadableDocumentFails_data();
    void unreadableDocumentFails();
};

void QtPrintServiceTest::printsEveryPageInOrder_data()
{
    QTest::addColumn<QList<QColor>>("pages");
    QTest::addColumn<QPageSize>("asked");
    QTest::addColumn<std::optional<QPageSize>>("userChoice");
    QTest::addColumn<QPageSize>("expectedPaper");

    const QPageSize a4(QPageSize::A4);
    const QPageSize letter(QPageSize::Letter);
    QTest::newRow("one page") << QList<QColor>{Qt::red} << a4 << std::optional<QPageSize>() << a4;
    QTest::newRow("three pages keep their order")
        << QList<QColor>{Qt::red, Qt::green, Qt::blue} << a4 << std::optional<QPageSize>() << a4;
    QTest::newRow("paper changed in the dialog") << QList<QColor>{Qt::blue, Qt::red} << a4
                                                 << std::optional<QPageSize>(letter) << letter;
}

void QtPrintServiceTest::printsEveryPageInOrder()
{
    QFETCH(QList<QColor>, pages);
    QFETCH(QPageSize, asked);
    QFETCH(std::optional<QPageSize>, userChoice);
    QFETCH(QPageSize, expectedPaper);

    QTemporaryDir dir;
    PrintToFile service;
    service.outputPath = dir.filePath(QStringLiteral("out.pdf"));
    service.userChoosesPaper = userChoice;
    std::optional<QPageSize> builtFor;
    const bool printed = TestApp::await(service.layoutPdf(
        [&](const QPageSize &paper) {
            builtFor = paper;
            return colouredPages(pages, paper);
        },
        QStringLiteral("ใบตรวจนับ"), asked));

    QVERIFY(printed);
    QCOMPARE(service.docNameSeen, QStringLiteral("ใบตรวจนับ"));
    QVERIFY(builtFor);
    QVERIFY(builtFor->isEquivalentTo(expectedPaper));

    QPdfDocument output;
    QCOMPARE(output.load(service.outputPath), QPdfDocument::Error::None);
    QCOMPARE(output.metaData(QPdfDocument::MetaDataField::Title).toString(), QStringLiteral("ใบตรวจนับ"));
    QCOMPARE(output.pageCount(), pages.size());
    const QSizeF paperPoints = expectedPaper.size(QPageSize::Point);
    for (int page = 0; page < pages.size(); ++page) {
        const QSizeF printedPoints = output.pagePointSize(page);
        QVERIFY2(qAbs(printedPoints.width() - paperPoints.width()) < 2
                     && qAbs(printedPoints.height() - paperPoints.height()) < 2,
                 qPrintable(QStringLiteral("page %1 is not on the chosen paper").arg(page + 1)));
        const QColor seen = centreColour(output, page);
        const QColor wanted = pages[page];
        QVERIFY2(qAbs(seen.red() - wanted.red()) < 40 && qAbs(seen.green() - wanted.green()) < 40
                     && qAbs(seen.blue() - wanted.blue()) < 40,
                 qPrintable(QStringLiteral("page %1 shows %2, not %3").arg(page + 1).arg(seen.name(), wanted.name())));
    }
}

void QtPrintServiceTest::cancelBuildsAndPrintsNothing()
{
    QTemporaryDir dir;
    PrintToFile service;
    service.outputPath = dir.filePath(QStringLiteral("out.pdf"));
    service.accept = false;
    bool built = false;
    const bool printed = TestApp::await(service.layoutPdf(
        [&](const QPageSize &paper) {
            built = true;
            return colouredPages({Qt::red}, paper);
        },
        QStringLiteral("job"), QPageSize(QPageSize::A4)));
    QVERIFY(!printed);
    QVERIFY(!built);
    QVERIFY(!QFile::exists(service.outputPath));
}

void QtPrintServiceTest::unreadableDocumentFails_data()
{
    QTest::addColumn<QByteArray>("pdf");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not a PDF") << QByteArray("<html>502 Bad Gateway</html>");
    QTest::newRow("cut short") << colouredPages({Qt::red, Qt::green}, QPageSize(QPageSize::A4)).left(200);
}

void QtPrintServiceTest::unreadableDocumentFails()
{
    QFETCH(QByteArray, pdf);
    QTemporaryDir dir;
    PrintToFile service;
    service.outputPath = dir.filePath(QStringLiteral("out.pdf"));
    try {
        TestApp::await(service.layoutPdf([&](const QPageSize &) { return pdf; }, QStringLiteral("job"),
                                         QPageSize(QPageSize::A4)));
        QFAIL("an unreadable document must fail, not report printed");
    } catch (const PlatformException &e) {
        QCOMPARE(e.code(), QStringLiteral("print_failed"));
    }
}

QTEST_MAIN(QtPrintServiceTest)
#include "tst_qt_print_service.moc"
