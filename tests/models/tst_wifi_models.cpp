// The LAN records: strict reading, defaults, derived values and writing back.
#include "models/wifi/wifi_cds_snapshot_model.h"
#include "models/wifi/wifi_customer_model.h"
#include "models/wifi/wifi_inventory_model.h"
#include "models/wifi/wifi_pending_order_model.h"
#include "models/wifi/wifi_product_model.h"
#include "models/wifi/wifi_quick_add_master_model.h"
#include "models/wifi/wifi_stock_count_item_model.h"
#include "models/wifi/wifi_stock_count_location_model.h"

#include <QTest>

using namespace quelmar;

namespace {
// Parses a literal JSON text with the same parseJson the models read from.
Json json(const char *text)
{
    return parseJson(QByteArray(text));
}
} // namespace

class TstWifiModels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Numbers are read into both integer and real fields: 12.9 becomes an InventId of 12 and 5 an
    // OnhandQty of 5.0. A null or missing flag reads as false, a missing text as unset, a missing
    // price or count as 0, and a missing list as empty. A PriceSeq of 2.0 still gives level 2.
    void numbersAndDefaults()
    {
        const auto row = WifiInventoryModel::fromJson(json(R"({"InventId":12.9,"OnhandQty":5,"HasImage":null})"));
        QCOMPARE(row.inventId, 12);
        QCOMPARE(row.onhandQty, 5.0);
        QVERIFY(!row.hasImage);
        QVERIFY(!row.itemCode);

        const auto product = WifiProductModel::fromJson(json(R"({"ItemCode":"A","ExtraPrice1":3})"));
        QCOMPARE(product.extraPrice2, 0.0);
        QVERIFY(!product.isActive);
        QVERIFY(!WifiCustomerModel::fromJson(json(R"({"CustomerCode":"C"})")).priceSeq);
        QCOMPARE(WifiCustomerModel::fromJson(json(R"({"PriceSeq":2.0})")).priceSeq, std::optional<qint64>(2));

        const auto location = WifiStockCountLocationModel::fromJson(json(R"({"locationCode":"L1"})"));
        QCOMPARE(location.countedLine, 0);
        QCOMPARE(location.totalLine, 0);

        const auto master = WifiQuickAddMasterModel::fromJson(json(R"({"ItemGroups":[{"ItemGroupCode":"G","Description":"ก"}]})"));
        QVERIFY(!master.allowQuickAdd);
        QVERIFY(master.units.empty());
        QCOMPARE(master.itemGroups.size(), size_t(1));

        QVERIFY(WifiCdsSnapshotModel::fromJson(json(R"({"version":3})")).items.empty());
    }

    // Each row gives a value of the wrong JSON type and the key the read error must name. Money,
    // as in grand_total, is expected as text, so a number fails.
    void wrongTypesFailTheRead_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("key");
        QTest::newRow("real as text") << R"({"OnhandQty":"5"})"_qba << "OnhandQty";
        QTest::newRow("flag as number") << R"({"IsActive":1})"_qba << "IsActive";
        QTest::newRow("text as number") << R"({"ItemCode":7})"_qba << "ItemCode";
        QTest::newRow("money as number") << R"({"grand_total":21.5})"_qba << "grand_total";
        QTest::newRow("list element not an object") << R"({"Units":["EA"]})"_qba << "Units";
        QTest::newRow("list as object") << R"({"items":{}})"_qba << "items";
    }

    void wrongTypesFailTheRead()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, key);
        const Json value = parseJson(text);
        try {
            // The row's key picks which model reads it; QFAIL is reached only if that read does
            // not throw.
            if (value.contains("grand_total") || value.contains("items"))
                WifiCdsSnapshotModel::fromJson(value);
            else if (value.contains("Units"))
                WifiQuickAddMasterModel::fromJson(value);
            else
                WifiInventoryModel::fromJson(value);
            QFAIL("read without failing");
        } catch (const JsonReadError &e) {
            QCOMPARE(QString::fromStdString(e.key()), key);
        }
        // A document that is not an object fails too, and fromJsonList fails when one of its
        // elements is not an object.
        QVERIFY_THROWS_EXCEPTION(JsonReadError, WifiInventoryModel::fromJson(json("[1]")));
        QVERIFY_THROWS_EXCEPTION(JsonReadError, WifiInventoryModel::fromJsonList(json(R"([{"ItemCode":"A"},2])")));
    }

    // partnerName takes SupplierName for RECEIVE and CustomerName for SALE, and gives "-"
    // otherwise, as it does for an empty supplier name. Known statuses map to fixed labels and any
    // other status is shown as it stands. An empty status stays empty and a missing one gives "-".
    void pendingOrderLabels_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("partner");
        QTest::addColumn<QString>("label");
        QTest::newRow("receive, empty supplier") << R"({"DocType":"RECEIVE","SupplierName":"","CustomerName":"ลูกค้า","Status":"PENDING"})"_qba
                                                 << "-" << "รอคิดเงิน";
        QTest::newRow("sale") << R"({"DocType":"SALE","SupplierName":"ผู้ขาย","CustomerName":"ลูกค้า","Status":"CLOSED"})"_qba << "ลูกค้า"
                              << "ปิดแล้ว";
        QTest::newRow("cancelled") << R"({"Status":"CANCELLED"})"_qba << "-" << "ยกเลิก";
        QTest::newRow("expired") << R"({"Status":"EXPIRED"})"_qba << "-" << "หมดอายุ";
        QTest::newRow("other status") << R"({"Status":"HOLD"})"_qba << "-" << "HOLD";
        QTest::newRow("empty status") << R"({"Status":""})"_qba << "-" << "";
        QTest::newRow("no status") << R"({})"_qba << "-" << "-";
    }

    void pendingOrderLabels()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, partner);
        QFETCH(QString, label);
        const auto order = WifiPendingOrderModel::fromJson(parseJson(text));
        QCOMPARE(order.partnerName(), partner);
        QCOMPARE(order.statusLabel(), label);
    }

    // A line is excess when its stockCountRunning is 0 or its status is EXCESS. It is counted with
    // a countedQty of -2 or with a non-empty countedDate, while an empty date leaves it uncounted.
    void countLineFlags_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("excess");
        QTest::addColumn<bool>("counted");
        QTest::newRow("no running number") << R"({"stockCountRunning":0,"status":"OK"})"_qba << true << false;
        QTest::newRow("marked excess") << R"({"stockCountRunning":7,"status":"EXCESS"})"_qba << true << false;
        QTest::newRow("ordinary") << R"({"stockCountRunning":7,"status":"OK","countedDate":""})"_qba << false << false;
        QTest::newRow("negative count") << R"({"stockCountRunning":7,"countedQty":-2})"_qba << false << true;
        QTest::newRow("counted date") << R"({"stockCountRunning":7,"countedDate":"2026-12-15"})"_qba << false << true;
    }

    void countLineFlags()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, excess);
        QFETCH(bool, counted);
        const auto line = WifiStockCountItemModel::fromJson(parseJson(text));
        QCOMPARE(line.isExcess(), excess);
        QCOMPARE(line.isCounted(), counted);
    }

    // toJson writes every field in a fixed order starting from InventId, absent texts as null and
    // whole reals with a trailing .0. Reading that back gives a row equal to the first.
    void writingAndReadingBack()
    {
        const auto row = WifiInventoryModel::fromJson(json(R"({"ItemCode":"A","OnhandQty":12,"IsActive":true})"));
        const Json written = row.toJson();
        QVERIFY(dumpJson(written).startsWith("{\"InventId\":0,\"WhouseCode\":null,\"WhouseName\":null,\"LocationCode\""));
        QVERIFY(dumpJson(written).contains(R"("OnhandQty":12.0)"));
        QVERIFY(WifiInventoryModel::fromJson(written) == row);

        // The snapshot round-trips too, and hasQr depends on promptpay_payload being non-empty.
        const auto snapshot = WifiCdsSnapshotModel::fromJson(
            json(R"({"version":3,"items":[{"item_code":"A","qty":1.5}],"promptpay_payload":"000201"})"));
        QVERIFY(snapshot.hasQr());
        QVERIFY(WifiCdsSnapshotModel::fromJson(snapshot.toJson()) == snapshot);
        QVERIFY(!WifiCdsSnapshotModel::fromJson(json(R"({"promptpay_payload":""})")).hasQr());
    }
};

QTEST_MAIN(TstWifiModels)
#include "tst_wifi_models.moc"
