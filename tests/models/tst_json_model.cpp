// The generic field-table reader and writer, over the stored sign-in records.
#include "models/api_company_model.h"
#include "models/api_user_model.h"
#include "models/wifi/wifi_user_model.h"
#include "models/wifi/wifi_warehouse_model.h"

#include <QtTest>

using namespace quelmar;

namespace {

// A record with every kind of field the table reads.
struct Sample {
    // Optional fields stay empty when a key is missing or null; the plain ones keep the defaults
    // below.
    std::optional<QString> text;
    double real = 0;
    std::optional<double> maybeReal;
    qint64 whole = 0;
    std::optional<qint64> maybeWhole;
    bool flag = false;
    std::optional<bool> maybeFlag;
    // Marked Required in the table, so an absent or null value fails the read with the key
    // "Required".
    double required = 0;
    // Read as records by WifiWarehouseModel's own reader. A wrong type inside reports the inner
    // key, not "List".
    std::vector<WifiWarehouseModel> list;
    // Holds whatever JSON the key has, and null when the key is missing.
    Json any;

    static const FieldTable<Sample> &fields()
    {
        // Built once on first use. The order of the add calls is the order in which the writer
        // emits keys.
        static const auto table = FieldTable<Sample>()
                                      .add("Text", &Sample::text)
                                      .add("Real", &Sample::real)
                                      .add("MaybeReal", &Sample::maybeReal)
                                      .add("Whole", &Sample::whole)
                                      .add("MaybeWhole", &Sample::maybeWhole)
                                      .add("Flag", &Sample::flag)
                                      .add("MaybeFlag", &Sample::maybeFlag)
                                      .add("Required", &Sample::required, Required)
                                      .add("List", &Sample::list)
                                      .add("Any", &Sample::any);
        return table;
    }
};

Json json(const char *text)
{
    return parseJson(QByteArray(text));
}

} // namespace

// Runs without a GUI. Each slot checks FieldTable reading and writing through Sample or one of the
// sign-in records.
class JsonModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void missingValuesTakeTheirDefaults();
    void readsEveryKind();
    void wrongTypeFailsTheWholeRecord_data();
    void wrongTypeFailsTheWholeRecord();
    void writerKeepsTableOrderAndRealForm();
    void companyIdInRealFormReadsAsInteger();
    void malformedTextIsAReadError_data();
    void malformedTextIsAReadError();
    void userDisplayName_data();
    void userDisplayName();
};

void JsonModelTest::missingValuesTakeTheirDefaults()
{
    // Required is given because its absence fails the read; the nulls for Text and Flag count as
    // missing.
    const Sample s = Sample::fields().read(json(R"({"Required": 1, "Text": null, "Flag": null})"));
    QVERIFY(!s.text);
    QCOMPARE(s.real, 0.0);
    QVERIFY(!s.maybeReal);
    QCOMPARE(s.whole, 0);
    QVERIFY(!s.maybeWhole);
    QCOMPARE(s.flag, false);
    QVERIFY(!s.maybeFlag);
    QVERIFY(s.list.empty());
    QVERIFY(s.any.is_null());
}

void JsonModelTest::readsEveryKind()
{
    // Whole given -7.9 reads as -7, and Required given 0.25 reads as a real; the Thai texts must
    // come through unchanged.
    const Sample s = Sample::fields().read(json(
        R"({"Text":"ข้าวสาร","Real":12,"MaybeReal":1.5,"Whole":-7.9,"MaybeWhole":3,"Flag":true,"MaybeFlag":false,
            "Required":0.25,"List":[{"WhouseCode":"01","WhouseName":"หน้าร้าน"}],"Any":{"x":[1]}})"));
    QCOMPARE(s.text, std::optional<QString>(QStringLiteral("ข้าวสาร")));
    QCOMPARE(s.real, 12.0);
    QCOMPARE(s.maybeReal, std::optional<double>(1.5));
    QCOMPARE(s.whole, -7); // cut toward zero
    QCOMPARE(s.maybeWhole, std::optional<qint64>(3));
    QCOMPARE(s.flag, true);
    QCOMPARE(s.maybeFlag, std::optional<bool>(false));
    QCOMPARE(s.required, 0.25);
    QCOMPARE(s.list.size(), size_t(1));
    QCOMPARE(s.list[0].whouseName, std::optional<QString>(QStringLiteral("หน้าร้าน")));
    QCOMPARE(s.any, json(R"({"x":[1]})"));
}

void JsonModelTest::wrongTypeFailsTheWholeRecord_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("key");
    // Each row gives the key the error must name: the failing field's own key, or an empty key
    // when the body is not an object at all.
    QTest::newRow("number as text") << QByteArray(R"({"Required":1,"Real":"12"})") << "Real";
    QTest::newRow("text as number") << QByteArray(R"({"Required":1,"Text":5})") << "Text";
    QTest::newRow("flag as text") << QByteArray(R"({"Required":1,"Flag":"true"})") << "Flag";
    QTest::newRow("flag as number") << QByteArray(R"({"Required":1,"MaybeFlag":1})") << "MaybeFlag";
    QTest::newRow("object as list") << QByteArray(R"({"Required":1,"List":{}})") << "List";
    QTest::newRow("list of numbers") << QByteArray(R"({"Required":1,"List":[1]})") << "List";
    QTest::newRow("wrong type inside a listed record")
        << QByteArray(R"({"Required":1,"List":[{"WhouseCode":1}]})") << "WhouseCode";
    QTest::newRow("required absent") << QByteArray(R"({"Real":1})") << "Required";
    QTest::newRow("required null") << QByteArray(R"({"Required":null})") << "Required";
    // 1e300 lies far outside the qint64 range, so reading Whole fails.
    QTest::newRow("whole number too large") << QByteArray(R"({"Required":1,"Whole":1e300})") << "Whole";
    QTest::newRow("not an object") << QByteArray(R"([1,2])") << "";
}

void JsonModelTest::wrongTypeFailsTheWholeRecord()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, key);
    // Reaching QFAIL means the read returned. An error must name the key in key(), and for a named
    // key its message must contain it.
    try {
        Sample::fields().read(parseJson(body));
        QFAIL("the read should fail");
    } catch (const JsonReadError &e) {
        QCOMPARE(QString::fromStdString(e.key()), key);
        if (!key.isEmpty())
            QVERIFY2(e.message().contains(key), qPrintable(e.message()));
    }
}

void JsonModelTest::writerKeepsTableOrderAndRealForm()
{
    Sample s;
    s.text = QStringLiteral("ก");
    s.real = 12;
    s.whole = 5;
    s.required = 3;
    // Read back in any order, written in table order; reals keep their ".0".
    const Json written = Sample::fields().write(s);
    // Empty optionals are written as null, the empty list as [] and Any as null. Real fields get
    // .0 (12.0, 3.0), while Whole stays 5.
    QCOMPARE(dumpJson(written),
             QByteArray(R"({"Text":"ก","Real":12.0,"MaybeReal":null,"Whole":5,"MaybeWhole":null,"Flag":false,)"
                        R"("MaybeFlag":null,"Required":3.0,"List":[],"Any":null})"));

    // The input gives WhouseName first; the output puts WhouseCode first, following that record's
    // own table.
    WifiWarehouseModel w = WifiWarehouseModel::fromJson(json(R"({"WhouseName":"คลัง","WhouseCode":"02"})"));
    QCOMPARE(dumpJson(w.toJson()), QByteArray(R"({"WhouseCode":"02","WhouseName":"คลัง"})"));
}

void JsonModelTest::companyIdInRealFormReadsAsInteger()
{
    // CompanyId 12.0 reads as the whole number 12 yet is written back as 12.0, and the written
    // JSON reads back to an equal record.
    const auto company = ApiCompanyModel::fromJson(json(R"({"Email":"a@b.c","CompanyId":12.0,"CompanyName":"ร้าน"})"));
    QCOMPARE(company.companyId, std::optional<qint64>(12));
    QCOMPARE(dumpJson(company.toJson()), QByteArray(R"({"Email":"a@b.c","CompanyId":12.0,"CompanyName":"ร้าน"})"));
    QCOMPARE(ApiCompanyModel::fromJson(company.toJson()), company);
    // Without CompanyId the optional stays empty.
    QVERIFY(!ApiCompanyModel::fromJson(json(R"({"Email":"a@b.c"})")).companyId);
}

void JsonModelTest::malformedTextIsAReadError_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("truncated") << QByteArray(R"({"UserCode":"U1")");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not UTF-8") << QByteArray("{\"UserCode\":\"\xff\xfe\"}");
    QTest::newRow("html") << QByteArray("<html><body>502 Bad Gateway</body></html>");
}

void JsonModelTest::malformedTextIsAReadError()
{
    QFETCH(QByteArray, text);
    // A text that does not parse must throw JsonReadError from the parse-then-read chain, not some
    // other exception type.
    QVERIFY_THROWS_EXCEPTION(JsonReadError, WifiUserModel::fromJson(parseJson(text)));
}

void JsonModelTest::userDisplayName_data()
{
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QString>("name");
    QTest::newRow("first and last") << QByteArray(R"({"UserCode":"U1","FirstName":"สมชาย","LastName":"ใจดี"})") << "สมชาย ใจดี";
    // Names are trimmed: blanks around a single name vanish, and a blank first name alone counts
    // as none, falling back to UserCode.
    QTest::newRow("first only") << QByteArray(R"({"UserCode":"U1","FirstName":" สมชาย "})") << "สมชาย";
    QTest::newRow("last only") << QByteArray(R"({"UserCode":"U1","LastName":"ใจดี"})") << "ใจดี";
    QTest::newRow("code only") << QByteArray(R"({"UserCode":"U1","FirstName":"  "})") << "U1";
    // With no names and no code, the display name is empty.
    QTest::newRow("nothing") << QByteArray(R"({})") << "";
}

void JsonModelTest::userDisplayName()
{
    QFETCH(QByteArray, user);
    QFETCH(QString, name);
    QCOMPARE(WifiUserModel::fromJson(parseJson(user)).displayName(), name);
}

QTEST_GUILESS_MAIN(JsonModelTest)
#include "tst_json_model.moc"
