// Number patterns over ICU: every pattern in use, ties, negatives, huge and non-finite values.
#include "text/safe_number_format.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtTest>

#include <limits>

using namespace quelmar;

class NumberFormatTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void patterns_data();
    void patterns();
    void nonFiniteValuesPrintADash_data();
    void nonFiniteValuesPrintADash();
    void formattersWorkOffTheUiThread();
};

void NumberFormatTest::patterns_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    // The quantity pattern groups thousands and keeps up to three decimals, dropping trailing
    // zeros.
    const QString qty = QStringLiteral("#,##0.###");
    QTest::newRow("qty whole") << qty << 1200.0 << "1,200";
    QTest::newRow("qty drops trailing zeros") << qty << 1.5 << "1.5";
    // These rows expect a decimal tie to round away from zero, even where the double only
    // approximates the decimal written.
    QTest::newRow("qty tie rounds up") << qty << 0.0125 << "0.013";
    QTest::newRow("qty negative tie rounds away from zero") << qty << -0.0125 << "-0.013";
    QTest::newRow("qty 2.0005 is a tie in decimal") << qty << 2.0005 << "2.001";
    QTest::newRow("qty below the tie rounds down") << qty << 2.00049 << "2";
    QTest::newRow("qty negative thousands") << qty << -1234567.891 << "-1,234,567.891";
    QTest::newRow("qty zero") << qty << 0.0 << "0";
    QTest::newRow("qty huge") << qty << 1e15 << "1,000,000,000,000,000";
    // Even 1e20 is written in full with groups, never in exponent form.
    QTest::newRow("qty 1e20 has no exponent")
        << qty << 1e20 << "100,000,000,000,000,000,000";

    const QString fine = QStringLiteral("#,##0.######");
    QTest::newRow("fine six decimals") << fine << 0.1234567 << "0.123457";
    QTest::newRow("fine tie") << fine << 0.0000125 << "0.000013";
    QTest::newRow("fine negative") << fine << -12345.5 << "-12,345.5";

    // The money pattern always shows exactly two decimals, padding with zeros, as in 1234.5 giving
    // "1,234.50".
    const QString money = QStringLiteral("#,##0.00");
    QTest::newRow("money keeps two decimals") << money << 1234.5 << "1,234.50";
    QTest::newRow("money tie 2.675") << money << 2.675 << "2.68";
    QTest::newRow("money negative tie") << money << -2.675 << "-2.68";
    QTest::newRow("money 0.005") << money << 0.005 << "0.01";
    QTest::newRow("money half a satang below zero") << money << -0.005 << "-0.01";
    QTest::newRow("money zero") << money << 0.0 << "0.00";
    // A negative value that rounds to zero prints with no minus sign.
    QTest::newRow("money small negative rounds to zero") << money << -0.004 << "0.00";
    QTest::newRow("money huge") << money << 9876543210.987 << "9,876,543,210.99";

    // The step pattern has no grouping, so 12345 stays "12345".
    const QString step = QStringLiteral("0.###");
    QTest::newRow("step no separator") << step << 12345.0 << "12345";
    QTest::newRow("step fraction") << step << 0.5 << "0.5";
    QTest::newRow("step tie") << step << 1.0005 << "1.001";
    QTest::newRow("step negative tie") << step << -1.0005 << "-1.001";
    QTest::newRow("step leading zero") << step << 0.25 << "0.25";
    QTest::newRow("step small negative rounds to zero") << step << -0.0001 << "0";
    QTest::newRow("step negative zero") << step << -0.0 << "0";
    QTest::newRow("step negative below the tie") << step << -0.00049 << "0";
    // A tie rounds away from zero to -0.001, so the sign stays.
    QTest::newRow("step negative tie is not zero") << step << -0.0005 << "-0.001";

    // The csv pattern has no grouping and keeps up to six decimals.
    const QString csv = QStringLiteral("0.######");
    QTest::newRow("csv whole") << csv << 1200.0 << "1200";
    QTest::newRow("csv fraction") << csv << 1.5 << "1.5";
    QTest::newRow("csv rounds to six") << csv << 0.1234567 << "0.123457";
    QTest::newRow("csv negative") << csv << -2.0 << "-2";
    QTest::newRow("csv tie") << csv << 0.0000005 << "0.000001";
    QTest::newRow("csv small negative rounds to zero") << csv << -0.0000001 << "0";
    QTest::newRow("csv huge") << csv << 123456789012.0 << "123456789012";
}

void NumberFormatTest::patterns()
{
    QFETCH(QString, pattern);
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(SafeNumberFormat::safe(value, pattern), text);
}

void NumberFormatTest::nonFiniteValuesPrintADash_data()
{
    QTest::addColumn<double>("value");
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("+inf") << std::numeric_limits<double>::infinity();
    QTest::newRow("-inf") << -std::numeric_limits<double>::infinity();
    // A volatile zero keeps the divisions at run time, so the compiler can neither fold nor reject
    // a constant division by zero.
    volatile double zero = 0;
    QTest::newRow("division by zero") << 1.0 / zero;
    QTest::newRow("zero by zero") << zero / zero;
}

void NumberFormatTest::nonFiniteValuesPrintADash()
{
    QFETCH(double, value);
    // Every pattern used in patterns_data must give the same dash.
    for (const char *pattern : {"#,##0.###", "#,##0.######", "#,##0.00", "0.###", "0.######"})
        QCOMPARE(SafeNumberFormat::safe(value, QString::fromLatin1(pattern)), QStringLiteral("-"));
}

void NumberFormatTest::formattersWorkOffTheUiThread()
{
    // Each thread has its own formatters; a worker's results match the UI thread's.
    auto worker = QtConcurrent::run([] {
        // The worker formats the same 2000 values on a pool thread while the UI thread formats
        // them below.
        QStringList out;
        for (int i = 0; i < 2000; ++i)
            out << SafeNumberFormat::safe(i + 0.5, QStringLiteral("#,##0.00"));
        return out;
    });
    QStringList here;
    for (int i = 0; i < 2000; ++i)
        here << SafeNumberFormat::safe(i + 0.5, QStringLiteral("#,##0.00"));
    // result() blocks until the worker ends. The lists must match item for item.
    QCOMPARE(worker.result(), here);
    // Spot check: i = 1500 gives 1500.5, which formats as "1,500.50".
    QCOMPARE(here.at(1500), QStringLiteral("1,500.50"));
}

// There is no GUI here, so a core application is enough.
QTEST_GUILESS_MAIN(NumberFormatTest)
#include "tst_number_format.moc"
