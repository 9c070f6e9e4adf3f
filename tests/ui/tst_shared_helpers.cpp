// Breakpoints, group names, failure texts and today's date.
#include "text/module.h"
#include "widgets/responsive/responsive.h"

#include <QDate>
#include <QtTest>

#include <limits>

using namespace quelmar;

class SharedHelpersTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void breakpoints_data();
    void breakpoints();
    void screenTypeText();
    void cleanGroupName_data();
    void cleanGroupName();
    void extractErrorMessage_data();
    void extractErrorMessage();
    void currentDateIsTodayAndStaysFixed();
};

// Each row gives a width, the ScreenType expected from ResponsiveHelper::of, and the separate
// answers expected from Responsive::isMobile and Responsive::isDesktop. By the rows,
// ResponsiveHelper calls a width below 600 mobile, 600 up to below 1024 tablet, and 1024 or more
// desktop. Responsive instead says mobile below 700 and desktop somewhere between 1050 and 1100,
// so the two helpers disagree at 600 to 699 and at 1024 to 1050.
void SharedHelpersTest::breakpoints_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("mobile");
    QTest::addColumn<bool>("desktop");
    // The enum values are kept as plain ints so the column type is int, and breakpoints casts the
    // helper's result to int the same way before comparing.
    const int m = int(ScreenType::mobile), t = int(ScreenType::tablet), d = int(ScreenType::desktop);
    QTest::newRow("599") << 599.0 << m << true << false;
    QTest::newRow("600") << 600.0 << t << true << false;
    QTest::newRow("699 is mobile for one, tablet for the other") << 699.0 << t << true << false;
    QTest::newRow("700") << 700.0 << t << false << false;
    QTest::newRow("1023.5") << 1023.5 << t << false << false;
    QTest::newRow("1024") << 1024.0 << d << false << false;
    QTest::newRow("1050 is desktop for one, not the other") << 1050.0 << d << false << false;
    QTest::newRow("1100") << 1100.0 << d << false << true;
    QTest::newRow("0") << 0.0 << m << true << false;
    // A NaN width is pinned: ResponsiveHelper gives desktop while Responsive answers neither
    // mobile nor desktop.
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << d << false << false;
}

// isDesktop and isMobile of ResponsiveHelper are checked against the expected type rather than
// their own columns, so they must agree with of for every row; on a tablet row both must be false.
void SharedHelpersTest::breakpoints()
{
    QFETCH(double, width);
    QFETCH(int, type);
    QFETCH(bool, mobile);
    QFETCH(bool, desktop);
    QCOMPARE(int(ResponsiveHelper::of(width)), type);
    QCOMPARE(ResponsiveHelper::isDesktop(width), type == int(ScreenType::desktop));
    QCOMPARE(ResponsiveHelper::isMobile(width), type == int(ScreenType::mobile));
    QCOMPARE(Responsive::isMobile(width), mobile);
    QCOMPARE(Responsive::isDesktop(width), desktop);
}

// toString gives the qualified "ScreenType.name" form, while the QML-facing helper's of returns
// only the bare name; 500 falls in the mobile band like the 599 row.
void SharedHelpersTest::screenTypeText()
{
    QCOMPARE(toString(ScreenType::mobile), QStringLiteral("ScreenType.mobile"));
    QCOMPARE(toString(ScreenType::tablet), QStringLiteral("ScreenType.tablet"));
    QCOMPARE(toString(ScreenType::desktop), QStringLiteral("ScreenType.desktop"));
    ResponsiveHelperQml qml;
    QCOMPARE(qml.of(500), QStringLiteral("mobile"));
}

// The input column is a QVariant so the "absent" row can carry an invalid variant, which
// cleanGroupName turns into std::nullopt. Text of only blanks and brackets comes out empty;
// anything else is trimmed at the ends with its brackets kept.
void SharedHelpersTest::cleanGroupName_data()
{
    QTest::addColumn<QVariant>("text");
    QTest::addColumn<QString>("clean");
    QTest::newRow("absent") << QVariant() << "";
    QTest::newRow("empty") << QVariant(QString()) << "";
    QTest::newRow("blanks") << QVariant(QStringLiteral("  \t ")) << "";
    QTest::newRow("empty brackets with a blank") << QVariant(QStringLiteral("( )")) << "";
    QTest::newRow("brackets and blanks only") << QVariant(QStringLiteral(" (( ) ) ")) << "";
    QTest::newRow("code in brackets, trimmed") << QVariant(QStringLiteral("  (G01)  ")) << "(G01)";
    QTest::newRow("name with inner brackets") << QVariant(QStringLiteral(" เครื่องดื่ม (น้ำ) ")) << "เครื่องดื่ม (น้ำ)";
}

void SharedHelpersTest::cleanGroupName()
{
    QFETCH(QVariant, text);
    QFETCH(QString, clean);
    // An invalid variant becomes nullopt and a valid one, even one holding a null QString, becomes
    // a present optional, so "absent" and "empty" drive two different inputs.
    const std::optional<QString> given = text.isValid() ? std::optional<QString>(text.toString()) : std::nullopt;
    QCOMPARE(Module::cleanGroupName(given), clean);
}

// Only the first case-sensitive "Exception:" is cut, wherever it sits, and the rest is trimmed:
// "Exception: Exception: x" loses the first marker, leaving " Exception: x", then trims to
// "Exception: x".
void SharedHelpersTest::extractErrorMessage_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << "" << "";
    QTest::newRow("leading Exception:") << "Exception: ไม่พบสินค้า" << "ไม่พบสินค้า";
    QTest::newRow("inside the text") << "WifiApiException: timeout" << "WifiApi timeout";
    QTest::newRow("only the first is removed") << "Exception: Exception: x" << "Exception: x";
    QTest::newRow("no marker, trimmed") << "  เชื่อมต่อไม่ได้ \n" << "เชื่อมต่อไม่ได้";
    QTest::newRow("case matters") << "exception: x" << "exception: x";
}

void SharedHelpersTest::extractErrorMessage()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    QCOMPARE(Module::ExtractErrorMessage(text), message);
}

void SharedHelpersTest::currentDateIsTodayAndStaysFixed()
{
    // Read once and reused, so both checks compare against the same captured string.
    const QString first = kCurrentDateString();
    QCOMPARE(first, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    QCOMPARE(ModuleQml().currentDate(), first);
}

// Runs under a QCoreApplication without a GUI; the moc include is needed because the Q_OBJECT
// class is declared in this .cpp.
QTEST_GUILESS_MAIN(SharedHelpersTest)
#include "tst_shared_helpers.moc"
