// The stock health rule, the CSV file's text and bytes, and saving it through the save dialog.
#include "test_app.h"
#include "file_bytes.h"

#include "platform/platform_exception.h"
#include "stock/stock_csv_export.h"
#include "stock/stock_health.h"
#include "scripted_file_saver.h"
#include "theme/app_tokens.h"

#include <QtTest>

#include <limits>

using namespace quelmar;

namespace {
const double notANumber = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();
const QString headerLine = QStringLiteral("รหัสสินค้า,ชื่อสินค้า,กลุ่มสินค้า,คลัง,หน่วย,คงเหลือ,Min,Max,สถานะ\n");

QStringList row(const QString &code, const QString &name, const QString &qty = QStringLiteral("1"))
{
    return {code, name, QStringLiteral("G"), QStringLiteral("W"), QStringLiteral("ชิ้น"), qty,
            QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("ปกติ")};
}

/** The code of the platform failure the task ended with, empty when it succeeded. */
QCoro::Task<QString> failureOf(QCoro::Task<std::optional<QString>> task)
{
    // Only a PlatformException is turned into its code; any other exception still leaves the
    // returned task, and a cancelled save (nullopt) counts as success, giving an empty string.
    try {
        co_await task;
    } catch (const PlatformException &e) {
        co_return e.code();
    }
    co_return QString();
}

} // namespace

class StockExportTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void health_data();
    void health();
    void status_data();
    void status();
    void qtyText_data();
    void qtyText();
    void emptyListIsTheHeaderOnly();
    void fieldEscaping_data();
    void fieldEscaping();
    void formulaCellsOpenAsText_data();
    void formulaCellsOpenAsText();
    void rowOfAStockItem();

    void savedUnderTheChosenName();
    void cancelledDialogSavesNothingAndAnnouncesNothing();
    void failedWriteReachesTheCaller();
    void largeExportIsBuiltOffTheUiThread();
};

void StockExportTest::health_data()
{
    QTest::addColumn<double>("onHand");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<uint>("color");
    QTest::addColumn<QString>("label");
    // The rows follow the rule's order: below zero is danger with the negative label, exactly zero
    // is danger even with no minimum, a positive amount under the minimum is a warning, and
    // reaching the minimum or having none (0) is success with no label.
    QTest::newRow("negative") << -2.0 << 5.0 << uint(AppTokens::danger) << "ติดลบ";
    QTest::newRow("zero") << 0.0 << 0.0 << uint(AppTokens::danger) << "หมด";
    QTest::newRow("below minimum") << 3.0 << 5.0 << uint(AppTokens::warning) << "ใกล้หมด";
    QTest::newRow("at minimum") << 5.0 << 5.0 << uint(AppTokens::success) << "";
    QTest::newRow("no minimum") << 3.0 << 0.0 << uint(AppTokens::success) << "";
    // NaN fails every comparison, so it falls through all the alarm cases to the unlabelled
    // success.
    QTest::newRow("not a number") << notANumber << 5.0 << uint(AppTokens::success) << "";
}

void StockExportTest::health()
{
    QFETCH(double, onHand);
    QFETCH(double, minimum);
    QFETCH(uint, color);
    QFETCH(QString, label);
    const StockHealth &verdict = StockHealth::of(onHand, minimum);
    QCOMPARE(verdict.rgba(), QRgb(color));
    QCOMPARE(verdict.hasLabel(), !label.isEmpty());
    QCOMPARE(verdict.labelText(), label);
}

void StockExportTest::status_data()
{
    QTest::addColumn<double>("onHand");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<QString>("text");
    // The CSV status adds an over-maximum case, and empty and negative are checked before low: 0
    // on hand with minimum 5 reads empty, not low.
    QTest::newRow("low") << 3.0 << 5.0 << 10.0 << "ใกล้หมด";
    QTest::newRow("over") << 12.0 << 5.0 << 10.0 << "เกิน";
    QTest::newRow("no limits") << 12.0 << 0.0 << 0.0 << "ปกติ";
    QTest::newRow("empty beats low") << 0.0 << 5.0 << 10.0 << "หมด";
    QTest::newRow("negative") << -2.0 << 5.0 << 10.0 << "ติดลบ";
    // Limits are inclusive: 10 on hand with maximum 10 is normal, and a maximum of 0 counts as no
    // limit.
    QTest::newRow("at maximum") << 10.0 << 5.0 << 10.0 << "ปกติ";
    QTest::newRow("not a number") << notANumber << 5.0 << 10.0 << "ปกติ";
}

void StockExportTest::status()
{
    QFETCH(double, onHand);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(QString, text);
    QCOMPARE(StockCsvExport::status(onHand, minimum, maximum), text);
}

void StockExportTest::qtyText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // Up to six decimals, rounded (0.1234567 gives 0.123457), with no thousands separator and no
    // trailing zeros; any non-finite value gives an empty cell.
    QTest::newRow("1.5") << 1.5 << "1.5";
    QTest::newRow("1200 without separator") << 1200.0 << "1200";
    QTest::newRow("six decimals") << 0.1234567 << "0.123457";
    QTest::newRow("negative") << -2.25 << "-2.25";
    QTest::newRow("NaN") << notANumber << "";
    QTest::newRow("+inf") << inf << "";
    QTest::newRow("-inf") << -inf << "";
}

void StockExportTest::qtyText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(StockCsvExport::qtyText(value), text);
}

void StockExportTest::emptyListIsTheHeaderOnly()
{
    // With no rows the text is the header alone, and encode() puts the UTF-8 byte order mark
    // before the UTF-8 bytes.
    const QString csv = StockCsvExport::buildCsvFromRows({});
    QCOMPARE(csv, headerLine);
    const QByteArray bytes = StockCsvExport::encode(csv);
    QCOMPARE(bytes, QByteArray("\xEF\xBB\xBF") + headerLine.toUtf8());
}

void StockExportTest::fieldEscaping_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("written");
    // A field is wrapped in double quotes only when it holds a comma, a double quote, a line feed
    // or a carriage return; inner quotes are doubled and line breaks stay inside the quotes as
    // they are.
    QTest::newRow("bare") << "น้ำดื่ม 600 มล." << "น้ำดื่ม 600 มล.";
    QTest::newRow("comma") << "สบู่, ก้อน" << "\"สบู่, ก้อน\"";
    QTest::newRow("double quote") << "ท่อ 2\" ยาว" << "\"ท่อ 2\"\" ยาว\"";
    QTest::newRow("line feed") << "บรรทัด\nสอง" << "\"บรรทัด\nสอง\"";
    QTest::newRow("carriage return") << "a\rb" << "\"a\rb\"";
}

void StockExportTest::fieldEscaping()
{
    QFETCH(QString, name);
    QFETCH(QString, written);
    const QString csv = StockCsvExport::buildCsvFromRows({row(QStringLiteral("A1"), name)});
    QCOMPARE(csv, headerLine + QStringLiteral("A1,") + written + QStringLiteral(",G,W,ชิ้น,1,0,0,ปกติ\n"));
    // Records end with a bare line feed, never CR LF, even when a field itself holds a carriage
    // return.
    QVERIFY(!csv.contains(QStringLiteral("\r\n")));
}

void StockExportTest::formulaCellsOpenAsText_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("line");
    // A field whose first character is =, +, -, @, a tab or a carriage return gets an apostrophe
    // in front; quoting comes after, so this row is quoted for its inner quotes and the
    // carriage-return row for its CR.
    QTest::newRow("= in a name") << "A1" << "=HYPERLINK(\"http://x\")"
                                 << "A1,\"'=HYPERLINK(\"\"http://x\"\")\",G,W,ชิ้น,1,0,0,ปกติ\n";
    QTest::newRow("+ in a code") << "+1" << "x" << "'+1,x,G,W,ชิ้น,1,0,0,ปกติ\n";
    QTest::newRow("- in a code") << "-A" << "x" << "'-A,x,G,W,ชิ้น,1,0,0,ปกติ\n";
    QTest::newRow("@") << "A1" << "@SUM(1)" << "A1,'@SUM(1),G,W,ชิ้น,1,0,0,ปกติ\n";
    QTest::newRow("tab") << "A1" << "\t=1" << "A1,'\t=1,G,W,ชิ้น,1,0,0,ปกติ\n";
    QTest::newRow("carriage return") << "A1" << "\r=1" << "A1,\"'\r=1\",G,W,ชิ้น,1,0,0,ปกติ\n";
    QTest::newRow("inner = left alone") << "A1" << "a=b" << "A1,a=b,G,W,ชิ้น,1,0,0,ปกติ\n";
}

void StockExportTest::formulaCellsOpenAsText()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, line);
    QCOMPARE(StockCsvExport::buildCsvFromRows({row(code, name)}), headerLine + line);
}

void StockExportTest::rowOfAStockItem()
{
    // Absent texts are empty; a negative quantity stays a number, not text.
    StockListRow item;
    item.itemCode = QStringLiteral("8850001");
    item.itemName = QStringLiteral("กาแฟ 3in1");
    item.unitName = QStringLiteral("ซอง");
    item.onHand = -2;
    item.minimum = 5;
    // The NaN maximum gives the empty cell after 5, and on hand -2 decides the status before the
    // minimum is looked at.
    item.maximum = notANumber;
    QCOMPARE(StockCsvExport::buildCsv({item}),
             headerLine + QStringLiteral("8850001,กาแฟ 3in1,,,ซอง,-2,5,,ติดลบ\n"));
}

void StockExportTest::savedUnderTheChosenName()
{
    TestApp app;
    QTemporaryDir dir;
    ScriptedFileSaver &saver = saverOf(app);
    saver.answer = dir.filePath(QStringLiteral("สต๊อก-ธันวา.csv"));
    StockListRow item;
    item.itemCode = QStringLiteral("A1");
    item.onHand = 3;
    const auto name = TestApp::await(StockCsvExport::exportRows(app.context(), {item}));
    QCOMPARE(name, std::optional<QString>(QStringLiteral("สต๊อก-ธันวา.csv")));
    QCOMPARE(saver.requests.size(), size_t(1));
    // Whatever the user then picks, the dialog is offered stock.csv with a csv extension and the
    // text/csv type.
    QCOMPARE(saver.requests.front().fileName, QStringLiteral("stock.csv"));
    QCOMPARE(saver.requests.front().extension, QStringLiteral("csv"));
    QCOMPARE(saver.requests.front().mimeType, QStringLiteral("text/csv"));
    // Unset texts become empty fields and the unset minimum and maximum are written as 0.
    QCOMPARE(fileBytes(*saver.answer), QByteArray("\xEF\xBB\xBF") + (headerLine + QStringLiteral("A1,,,,,3,0,0,ปกติ\n")).toUtf8());
}

void StockExportTest::cancelledDialogSavesNothingAndAnnouncesNothing()
{
    TestApp app;
    QTemporaryDir dir;
    ScriptedFileSaver &saver = saverOf(app);
    // nullopt plays a cancelled dialog: the dialog is still asked once, no name comes back and
    // nothing is written in the folder.
    saver.answer = std::nullopt;
    const auto name = TestApp::await(StockCsvExport::saveCsv(app.context(), headerLine));
    QVERIFY(!name.has_value());
    QCOMPARE(saver.requests.size(), size_t(1));
    QVERIFY(QDir(dir.path()).isEmpty());
}

void StockExportTest::failedWriteReachesTheCaller()
{
    TestApp app;
    QTemporaryDir dir;
    ScriptedFileSaver &saver = saverOf(app);
    // The folder in this path does not exist, so the write fails; the failure must reach the
    // caller as code write_failed and leave no file behind.
    saver.answer = dir.filePath(QStringLiteral("no-such-folder/stock.csv"));
    const QString failure = TestApp::await(failureOf(StockCsvExport::saveCsv(app.context(), headerLine)));
    QCOMPARE(failure, QStringLiteral("write_failed"));
    QVERIFY(!QFile::exists(*saver.answer));
}

void StockExportTest::largeExportIsBuiltOffTheUiThread()
{
    // The UI thread keeps turning its event loop while 50,000 rows are built.
    TestApp app;
    QTemporaryDir dir;
    saverOf(app).answer = dir.filePath(QStringLiteral("big.csv"));
    std::vector<StockListRow> rows(50000);
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i].itemCode = QString::number(i);
        rows[i].itemName = QStringLiteral("สินค้า %1, ขนาด \"L\"").arg(i);
        rows[i].onHand = double(i) / 7;
    }
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    // A 1 ms timer on this thread is served only while its event loop runs during the await, so
    // ticks stays 0 if the build holds the thread.
    timer.start(1);
    const auto name = TestApp::await(StockCsvExport::exportRows(app.context(), std::move(rows)));
    QCOMPARE(name, std::optional<QString>(QStringLiteral("big.csv")));
    QVERIFY2(ticks > 0, "the event loop did not run during the export");
    const QByteArray bytes = fileBytes(dir.filePath(QStringLiteral("big.csv")));
    // 50,000 rows plus the header give 50,001 line feeds; the quoted names hold none of their own.
    QCOMPARE(bytes.count('\n'), 50001);
}

QTEST_MAIN(StockExportTest)
#include "tst_stock_export.moc"
