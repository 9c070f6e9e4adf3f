// The cloud records on the strict field-table reader: kinds, defaults, required keys and wrong types.
#include "models/api_company_model.h"
#include "models/api_dashboard_model.h"
#include "models/api_issue_history_collection_model.h"
#include "models/api_item_movement_model.h"
#include "models/api_min_max_model.h"
#include "models/api_monthly_sales_model.h"
#include "models/api_receive_history_collection_model.h"
#include "models/api_result_model.h"
#include "models/api_stock_balance_model.h"
#include "models/api_stock_balance_summary_model.h"
#include "models/api_user_model.h"
#include "models/api_warehouse_model.h"

#include <QtTest>

#include <functional>
#include <map>

using namespace quelmar;

namespace {

// Hides each model's static reader, field table and writer behind plain functions, so data rows
// can name a record by a string.
struct RecordKind {
    std::function<void(const Json &)> read;
    std::function<std::vector<std::string>()> keys;
    std::function<Json(const Json &)> roundTrip;
};

template<class M>
RecordKind kindOf()
{
    // The read result is discarded; callers only care whether fromJson throws.
    return {[](const Json &j) { (void)M::fromJson(j); },
            [] {
                std::vector<std::string> keys;
                // The keys come out in field-table order, and each one becomes a row in
                // everyKeyRejectsAValueOfTheWrongShape_data.
                for (const auto &f : M::fields().fields())
                    keys.push_back(f.key);
                return keys;
            },
            [](const Json &j) { return M::fromJson(j).toJson(); }};
}

const std::map<QString, RecordKind> &records()
{
    // The map is built once, on first use. Since std::map sorts by name, the generated data rows
    // come out in alphabetical record order.
    static const std::map<QString, RecordKind> all{
        {QStringLiteral("ApiResultModel"), kindOf<ApiResultModel>()},
        {QStringLiteral("ApiUserModel"), kindOf<ApiUserModel>()},
        {QStringLiteral("ApiWarehouseModel"), kindOf<ApiWarehouseModel>()},
        {QStringLiteral("ApiCompanyModel"), kindOf<ApiCompanyModel>()},
        {QStringLiteral("ApiDashboardModel"), kindOf<ApiDashboardModel>()},
        {QStringLiteral("ApiMonthlySalesModel"), kindOf<ApiMonthlySalesModel>()},
        {QStringLiteral("ApiMinMaxModel"), kindOf<ApiMinMaxModel>()},
        {QStringLiteral("ApiStockBalanceSummaryModel"), kindOf<ApiStockBalanceSummaryModel>()},
        {QStringLiteral("ApiStockBalanceModel"), kindOf<ApiStockBalanceModel>()},
        {QStringLiteral("ApiItemMovementModel"), kindOf<ApiItemMovementModel>()},
        {QStringLiteral("ApiReceiveHistoryModel"), kindOf<ApiReceiveHistoryModel>()},
        {QStringLiteral("ApiReceiveHistoryCollectionModel"), kindOf<ApiReceiveHistoryCollectionModel>()},
        {QStringLiteral("ApiIssueHistoryModel"), kindOf<ApiIssueHistoryModel>()},
        {QStringLiteral("ApiIssueHistoryCollectionModel"), kindOf<ApiIssueHistoryCollectionModel>()},
    };
    return all;
}

Json json(const char *text)
{
    return parseJson(QByteArray(text));
}

// The smallest valid object of each record: its required keys.
Json minimalOf(const QString &record)
{
    if (record == u"ApiResultModel")
        return json(R"({"success":true,"message":""})");
    if (record == u"ApiDashboardModel")
        return json(R"({"TotalInventQuantity":0,"TotalSaleValue":0,"TotalCost":0,"TotalSaleToday":0,"TotalDiscount":0,"TotalGrossProfit":0})");
    if (record == u"ApiMonthlySalesModel")
        return json(R"({"month":"01/2026","sales":0})");
    if (record == u"ApiIssueHistoryCollectionModel")
        return json(R"({"actualqty":0,"totalprice":0,"totaldiscount":0,"totalgrand":0})");
    return Json::object();
}

} // namespace

class CloudModelsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyKeyRejectsAValueOfTheWrongShape_data();
    void everyKeyRejectsAValueOfTheWrongShape();
    void readsCases_data();
    void readsCases();
    void failsCases_data();
    void failsCases();
    void writerKeepsKeyOrderAndRealForm();
    void historyDataAbsentIsNoListNotAnEmptyOne();
    void listReadersKeepOrderAndRejectNonObjects();
};

// No key of any record takes a JSON object, and none but "data" of the envelope takes a list
// where it is not a list of records: the whole read fails and the error names the key.
void CloudModelsTest::everyKeyRejectsAValueOfTheWrongShape_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("value");
    for (const auto &[name, kind] : records()) {
        for (const std::string &key : kind.keys()) {
            // The history collections' "data" takes a list of records, so only the object row is
            // generated for it.
            if (name == u"ApiResultModel" && key == "data")
                continue; // any JSON value
            const QByteArray k = QByteArray::fromStdString(key);
            QTest::addRow("%s.%s object", qPrintable(name), k.constData()) << name << QString::fromStdString(key) << QByteArray(R"({"a":1})");
            if (key != "data")
                QTest::addRow("%s.%s list", qPrintable(name), k.constData()) << name << QString::fromStdString(key) << QByteArray("[1]");
        }
    }
}

void CloudModelsTest::everyKeyRejectsAValueOfTheWrongShape()
{
    QFETCH(QString, record);
    QFETCH(QString, key);
    QFETCH(QByteArray, value);
    Json body = minimalOf(record);
    // The key is overwritten inside an otherwise valid body, so a required key fails for its wrong
    // value and not because it is absent.
    body[key.toStdString()] = parseJson(value);
    try {
        records().at(record).read(body);
        QFAIL("read succeeded");
    } catch (const JsonReadError &e) {
        // The error must name exactly the offending key and also mention it in its message.
        QCOMPARE(QString::fromStdString(e.key()), key);
        QVERIFY2(e.message().contains(key), qPrintable(e.message()));
    }
}

void CloudModelsTest::readsCases_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QByteArray>("body");
    // The expected text encodes the writer's rules. Every table key is written in table order,
    // absent text is written as null, absent numbers as 0.0, absent booleans as false, and whole
    // numbers as reals.
    QTest::addColumn<QByteArray>("written"); // the writer's text of what was read

    QTest::newRow("whole OnhandQty reads as a real") << "ApiStockBalanceSummaryModel" << QByteArray(R"({"OnhandQty":5})")
        << QByteArray(R"({"WhouseCode":null,"WhouseName":null,"ItemCode":null,"Barcode":null,"ItemDescription1":null,)"
                      R"("ItemDescription2":null,"UnitCode":null,"UnitName":null,"ItemGroupCode":null,"ItemGroupName":null,)"
                      R"("CostUnit":0.0,"PriceUnit":0.0,"OnhandQty":5.0,"MinStock":0.0,"MaxStock":0.0,"HasImage":false,"ImageDate":null})");
    // 7.9 is cut to 7 and written back as 7.0, while the negative quantity is kept as it is.
    QTest::newRow("InventId 7.9 cut to 7, IsActive absent false") << "ApiStockBalanceModel"
        << QByteArray(R"({"InventId":7.9,"LocationCode":"A-01","OnhandQty":-2.5})")
        << QByteArray(R"({"InventId":7.0,"WhouseCode":null,"WhouseName":null,"LocationCode":"A-01","LocationName":null,)"
                      R"("OnhandQty":-2.5,"ItemCode":null,"ItemDescription1":null,"ItemDescription2":null,"UnitCode":null,)"
                      R"("UnitName":null,"ItemGroupCode":null,"ItemGroupName":null,"CostUnit":0.0,"PriceUnit":0.0,)"
                      R"("MinStock":0.0,"MaxStock":0.0,"IsActive":false})");
    QTest::newRow("CompanyId 12.0 reads as 12") << "ApiCompanyModel" << QByteArray(R"({"CompanyId":12.0,"Email":"a@b.th"})")
        << QByteArray(R"({"Email":"a@b.th","CompanyId":12.0,"CompanyName":null})");
    // Non-ASCII company names round-trip unchanged, and an absent CompanyId is written as null
    // rather than 0.
    QTest::newRow("CompanyId absent is none") << "ApiCompanyModel" << QByteArray(R"({"CompanyName":"ร้านดี"})")
        << QByteArray(R"({"Email":null,"CompanyId":null,"CompanyName":"ร้านดี"})");
    // An explicit null reads as absent: null stays null for text and becomes 0.0 for a number.
    QTest::newRow("nulls as absent") << "ApiMinMaxModel" << QByteArray(R"({"ItemCode":null,"Quantity":null,"MinStock":3})")
        << QByteArray(R"({"ItemCode":null,"Barcode":null,"ItemDescription":null,"Quantity":0.0,"UnitCode":null,"UnitCost":0.0,)"
                      R"("UnitPrice":0.0,"ItemGroupName":null,"MinStock":3.0,"MaxStock":0.0})");
    // An absent "data" is written as null, not as an empty list.
    QTest::newRow("receive totals absent give 0") << "ApiReceiveHistoryCollectionModel" << QByteArray(R"({"fromdate":"01/02/2026"})")
        << QByteArray(R"({"daterangetext":null,"fromdate":"01/02/2026","todate":null,"actualqty":0.0,"totalcost":0.0,"data":null})");
    QTest::newRow("issue history with lines") << "ApiIssueHistoryCollectionModel"
        << QByteArray(R"({"actualqty":2,"totalprice":90.5,"totaldiscount":0,"totalgrand":90.5,"data":[{"OrderNumber":"IV-1","ActualQty":2}]})")
        << QByteArray(R"({"daterangetext":null,"fromdate":null,"todate":null,"actualqty":2.0,"totalprice":90.5,"totaldiscount":0.0,)"
                      R"("totalgrand":90.5,"data":[{"OrderNumber":"IV-1","ItemCode":null,"ItemDescription1":null,)"
                      R"("ItemDescription2":null,"UnitCode":null,"OperationCode":null,"OperationName":null,"ItemGroupCode":null,)"
                      R"("ItemGroupName":null,"ActualQty":2.0,"SalesValue":0.0,"TotalPrice":0.0,"CostUnit":0.0,"PriceUnit":0.0,)"
                      R"("ActualDate":null,"ActualBy":null,"Customer":null}]})");
    QTest::newRow("envelope without data") << "ApiResultModel" << QByteArray(R"({"message":"ok","success":false})")
        << QByteArray(R"({"success":false,"message":"ok","data":null})");
    // The envelope's "data" passes through as raw JSON, and the nested 12.0 stays a real.
    QTest::newRow("envelope keeps any data") << "ApiResultModel" << QByteArray(R"({"success":true,"message":"","data":[1,"x",{"a":12.0}]})")
        << QByteArray(R"({"success":true,"message":"","data":[1,"x",{"a":12.0}]})");
}

void CloudModelsTest::readsCases()
{
    QFETCH(QString, record);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, written);
    // The bytes of dumpJson are compared, so both key order and number form matter.
    QCOMPARE(dumpJson(records().at(record).roundTrip(parseJson(body))), written);
}

void CloudModelsTest::failsCases_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("key");

    // There is no coercion between text, number and boolean: "5" is not a number and 1 is not a
    // boolean.
    QTest::newRow("OnhandQty as a text") << "ApiStockBalanceSummaryModel" << QByteArray(R"({"OnhandQty":"5"})") << "OnhandQty";
    QTest::newRow("HasImage as a number") << "ApiStockBalanceSummaryModel" << QByteArray(R"({"HasImage":1})") << "HasImage";
    QTest::newRow("ItemCode as a number") << "ApiMinMaxModel" << QByteArray(R"({"ItemCode":1001})") << "ItemCode";
    QTest::newRow("CompanyId as a text") << "ApiCompanyModel" << QByteArray(R"({"CompanyId":"12"})") << "CompanyId";
    // 1e300 is a valid JSON number, but it lies beyond the integer range of InventId.
    QTest::newRow("InventId beyond range") << "ApiStockBalanceModel" << QByteArray(R"({"InventId":1e300})") << "InventId";
    QTest::newRow("issue history without totaldiscount") << "ApiIssueHistoryCollectionModel"
        << QByteArray(R"({"actualqty":0,"totalprice":0,"totalgrand":0})") << "totaldiscount";
    // An error inside a nested line names the inner key, "Customer", not the enclosing "data".
    QTest::newRow("issue line of the wrong type") << "ApiIssueHistoryCollectionModel"
        << QByteArray(R"({"actualqty":0,"totalprice":0,"totaldiscount":0,"totalgrand":0,"data":[{"Customer":5}]})") << "Customer";
    // A list element that is not an object is reported against "data" itself.
    QTest::newRow("receive lines not objects") << "ApiReceiveHistoryCollectionModel" << QByteArray(R"({"data":["x"]})") << "data";
    QTest::newRow("month missing") << "ApiMonthlySalesModel" << QByteArray(R"({"sales":10})") << "month";
    // For required keys, null counts as missing.
    QTest::newRow("month null") << "ApiMonthlySalesModel" << QByteArray(R"({"month":null,"sales":10})") << "month";
    QTest::newRow("sales missing") << "ApiMonthlySalesModel" << QByteArray(R"({"month":"03/2026"})") << "sales";
    QTest::newRow("dashboard without TotalGrossProfit") << "ApiDashboardModel"
        << QByteArray(R"({"TotalInventQuantity":1,"TotalSaleValue":1,"TotalCost":1,"TotalSaleToday":1,"TotalDiscount":1})")
        << "TotalGrossProfit";
    QTest::newRow("success missing") << "ApiResultModel" << QByteArray(R"({"message":"x"})") << "success";
    QTest::newRow("success as a text") << "ApiResultModel" << QByteArray(R"({"success":"true","message":"x"})") << "success";
    QTest::newRow("message missing") << "ApiResultModel" << QByteArray(R"({"success":true})") << "message";
    QTest::newRow("message null") << "ApiResultModel" << QByteArray(R"({"success":true,"message":null})") << "message";
    // A body that is not an object at all is reported with an empty key.
    QTest::newRow("not an object") << "ApiWarehouseModel" << QByteArray(R"(["WhouseCode"])") << "";
}

void CloudModelsTest::failsCases()
{
    QFETCH(QString, record);
    QFETCH(QByteArray, body);
    QFETCH(QString, key);
    try {
        // Only the reported key is checked here; message text is covered by
        // everyKeyRejectsAValueOfTheWrongShape.
        records().at(record).read(parseJson(body));
        QFAIL("read succeeded");
    } catch (const JsonReadError &e) {
        QCOMPARE(QString::fromStdString(e.key()), key);
    }
}

void CloudModelsTest::writerKeepsKeyOrderAndRealForm()
{
    // Keys arrive in any order; the writer uses the table's, and whole numbers come out real.
    const Json body = json(R"({"ActualBy":"สมชาย","Refer1":"R","ReferNumber":"RC-9","ActualQty":3,"BalanceQty":10,"LastOnhandQty":7})");
    const ApiItemMovementModel movement = ApiItemMovementModel::fromJson(body);
    QCOMPARE(movement.actualBy, std::optional<QString>(QStringLiteral("สมชาย")));
    QCOMPARE(dumpJson(movement.toJson()),
             QByteArray(R"({"ReferNumber":"RC-9","ItemCode":null,"ItemDescription1":null,"OperationCode":null,)"
                        R"("OperationName":null,"LastOnhandQty":7.0,"ActualQty":3.0,"BalanceQty":10.0,"ItemGroupCode":null,)"
                        R"("ItemGroupName":null,"ItemDescription2":null,"PriceUnit":0.0,"CostUnit":0.0,"ActualDate":null,)"
                        R"("ActualBy":"สมชาย","Location":null,"Refer1":"R"})"));
    // Reading the written text again gives an equal model, so write-then-read loses nothing.
    QCOMPARE(ApiItemMovementModel::fromJson(movement.toJson()), movement);
}

void CloudModelsTest::historyDataAbsentIsNoListNotAnEmptyOne()
{
    // An absent "data" reads as no list, "[]" reads as a present empty list, and null reads like
    // absent.
    const auto absent = ApiReceiveHistoryCollectionModel::fromJson(json(R"({"totalcost":5})"));
    QVERIFY(!absent.data);
    QCOMPARE(absent.totalCost, 5.0);
    const auto empty = ApiReceiveHistoryCollectionModel::fromJson(json(R"({"data":[]})"));
    QVERIFY(empty.data);
    QVERIFY(empty.data->empty());
    const auto issued = ApiIssueHistoryCollectionModel::fromJson(json(R"({"actualqty":0,"totalprice":0,"totaldiscount":0,"totalgrand":0,"data":null})"));
    QVERIFY(!issued.data);
}

void CloudModelsTest::listReadersKeepOrderAndRejectNonObjects()
{
    // The list reader keeps the element order and accepts both whole and fractional sales.
    const auto months = ApiMonthlySalesModel::fromJsonList(json(R"([{"month":"ม.ค.","sales":1},{"month":"ก.พ.","sales":2.5}])"));
    QCOMPARE(months.size(), size_t(2));
    QCOMPARE(months[0].month, QStringLiteral("ม.ค."));
    QCOMPARE(months[1].sales, 2.5);
    QVERIFY(ApiWarehouseModel::fromJsonList(Json::array()).empty());
    // One non-object element fails the whole list.
    QVERIFY_THROWS_EXCEPTION(JsonReadError, ApiMinMaxModel::fromJsonList(json(R"([{"ItemCode":"A"},7])")));
    // An object where an array is expected fails rather than being read as a single element.
    QVERIFY_THROWS_EXCEPTION(JsonReadError, ApiStockBalanceModel::fromJsonList(json(R"({"InventId":1})")));
    // A wrong-typed field in any element fails the whole list.
    QVERIFY_THROWS_EXCEPTION(JsonReadError, ApiItemMovementModel::fromJsonList(json(R"([{"ActualQty":"1"}])")));
}

// These tests need no GUI, so a core application is enough.
QTEST_GUILESS_MAIN(CloudModelsTest)
#include "tst_cloud_models.moc"
