// The one reader of figures a worker types: a comma only between thousands, everything else that
// is not a plain decimal refused (never read as another number); Thai digits are digits.
#include "text/typed_figure.h"

#include <QtTest>

using namespace quelmar;

// The enum must be registered as a metatype to serve as a QTest column type.
Q_DECLARE_METATYPE(TypedFigure::Commas)

class TypedFigureTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reads_data();
    void reads();
};

void TypedFigureTest::reads_data()
{
    using Commas = TypedFigure::Commas;
    QTest::addColumn<QString>("text");
    QTest::addColumn<Commas>("commas");
    // An empty optional means the text was refused. A value is the figure read.
    QTest::addColumn<std::optional<double>>("figure");
    const auto is = [](double value) { return std::optional<double>(value); };
    const std::optional<double> refused;

    QTest::newRow("whole") << "12" << Commas::thousands << is(12);
    QTest::newRow("decimal") << "2.5" << Commas::thousands << is(2.5);
    QTest::newRow("blanks around") << " 12 " << Commas::thousands << is(12);
    QTest::newRow("zero") << "0" << Commas::thousands << is(0);
    // A point with no digits on one side is still read, as in ".5" giving 0.5 and "5." giving 5.
    QTest::newRow("a leading point") << ".5" << Commas::thousands << is(0.5);
    QTest::newRow("a trailing point") << "5." << Commas::thousands << is(5);
    QTest::newRow("negative (a spoken count)") << "-2" << Commas::thousands << is(-2);
    QTest::newRow("plus sign") << "+3" << Commas::thousands << is(3);
    // After each comma come exactly three digits. For example, "1,200" reads as 1200.
    QTest::newRow("thousands") << "1,200" << Commas::thousands << is(1200);
    QTest::newRow("thousands with decimals") << "12,345.678" << Commas::thousands << is(12345.678);
    QTest::newRow("millions") << "1,234,567" << Commas::thousands << is(1234567);
    QTest::newRow("negative thousands") << "-1,000" << Commas::thousands << is(-1000);
    QTest::newRow("many digits without commas") << "1234567.5" << Commas::thousands << is(1234567.5);

    // "1,5" is refused rather than read as 15 or as 1.5, because the comma cannot be a thousands
    // separator there.
    QTest::newRow("a point typed as a comma") << "1,5" << Commas::thousands << refused;
    QTest::newRow("12,5") << "12,5" << Commas::thousands << refused;
    QTest::newRow("0,99") << "0,99" << Commas::thousands << refused;
    QTest::newRow("commas in a row of digits") << "1,2,3" << Commas::thousands << refused;
    QTest::newRow("another language's grouping") << "12.345,67" << Commas::thousands << refused;
    // Here the group after the comma has four digits.
    QTest::newRow("a group of four") << "1,2000" << Commas::thousands << refused;
    // Here the first group has more than three digits.
    QTest::newRow("four digits before the first comma") << "1000,000" << Commas::thousands << refused;
    QTest::newRow("a comma after the point") << "1.200,5" << Commas::thousands << refused;
    QTest::newRow("a comma in the decimals") << "0.123,456" << Commas::thousands << refused;
    QTest::newRow("a leading comma") << ",200" << Commas::thousands << refused;
    QTest::newRow("a trailing comma") << "200," << Commas::thousands << refused;
    QTest::newRow("two commas together") << "1,,200" << Commas::thousands << refused;
    QTest::newRow("empty") << "" << Commas::thousands << refused;
    QTest::newRow("blank") << "  " << Commas::thousands << refused;
    QTest::newRow("a lone point") << "." << Commas::thousands << refused;
    QTest::newRow("two points") << "1.2.3" << Commas::thousands << refused;
    QTest::newRow("a blank inside") << "1 200" << Commas::thousands << refused;
    // Exponents, nan and inf are refused, so only plain decimals pass.
    QTest::newRow("exponent") << "1e3" << Commas::thousands << refused;
    QTest::newRow("nan") << "nan" << Commas::thousands << refused;
    QTest::newRow("inf") << "inf" << Commas::thousands << refused;
    // Four hundred nines overflow a double and are refused, not read as infinity.
    QTest::newRow("beyond a double") << QString(400, u'9') << Commas::thousands << refused;
    QTest::newRow("Thai digits") << "๑๒" << Commas::thousands << is(12);
    QTest::newRow("Thai digits with thousands and a point") << "๑,๒๐๐.๕" << Commas::thousands << is(1200.5);
    // Thai and ASCII digits may mix within one figure.
    QTest::newRow("Thai and ASCII digits") << "1๒" << Commas::thousands << is(12);
    // Thai digits follow the same comma rule: "๑,๕" has a one-digit group.
    QTest::newRow("a Thai decimal comma") << "๑,๕" << Commas::thousands << refused;
    QTest::newRow("letters") << "12a" << Commas::thousands << refused;

    // The cart's quantity dialog reads the text as typed: no comma at all.
    QTest::newRow("no commas: whole") << " 12 " << Commas::refused << is(12);
    // The sign and a leading point work the same way when commas are refused.
    QTest::newRow("no commas: negative") << "-2" << Commas::refused << is(-2);
    QTest::newRow("no commas: a leading point") << ".5" << Commas::refused << is(0.5);
    // With Commas::refused, any comma refuses the text, even one that is a valid thousands
    // separator.
    QTest::newRow("no commas: thousands") << "1,200" << Commas::refused << refused;
    QTest::newRow("no commas: 1,5") << "1,5" << Commas::refused << refused;
    QTest::newRow("no commas: empty") << "" << Commas::refused << refused;
    QTest::newRow("no commas: exponent") << "1e3" << Commas::refused << refused;
}

void TypedFigureTest::reads()
{
    QFETCH(QString, text);
    QFETCH(TypedFigure::Commas, commas);
    QFETCH(std::optional<double>, figure);
    // Comparing optionals passes when both are empty or both hold equal values.
    QCOMPARE(TypedFigure::read(text, commas), figure);
}

// No application object is needed to read text.
QTEST_APPLESS_MAIN(TypedFigureTest)
#include "tst_typed_figure.moc"
