#pragma once

#include "fake_shop_pc.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <map>
#include <vector>

namespace quelmar {

/**
 * @brief A small Thai shop behind the fake PC program: a few hundred items with barcodes, two
 * warehouses with locations, customers, suppliers, one stock count document and a sale on the
 * customer display. Orders, counts, new items and photos are kept in memory while it runs.
 */
class SampleShop
{
public:
    explicit SampleShop(FakeShopPc &pc);

    int itemCount() const { return int(m_items.size()); }
    /** From now on orders and counts are carried out @p delay after their request, which gets
     *  no answer: a PC program slower than the app's time-out. 0 for at once. */
    void setWorkDelay(std::chrono::milliseconds delay) { m_workDelay = delay; }

private:
    struct Item {
        QString code;
        QString barcode;
        QString name;
        QString unitCode;
        QString unitName;
        QString groupCode;
        QString groupName;
        double cost = 0;
        double price = 0;
        double extra[4] = {0, 0, 0, 0};
        bool tiers = false;
        double minStock = 0;
        double maxStock = 0;
    };
    struct Stock {
        QString warehouse;
        QString location;
        double onhand = 0;
    };
    struct CountLine {
        QString itemCode;
        QString location;
        double onhand = 0;
        double counted = 0;
        QString countedDate;
        qint64 running = 0;
    };

    void buildData();
    void installHandlers(FakeShopPc &pc);
    /** @p handler as it runs under the work delay. */
    FakeShopPc::Handler slowly(FakeShopPc &pc, FakeShopPc::Handler handler);

    const Item *findItem(const QString &codeOrBarcode) const;
    Json itemJson(const Item &item) const;
    Json inventoryRow(const Item &item, const Stock &stock) const;
    Json countLineJson(const CountLine &line) const;
    Json snapshot() const;
    QString warehouseName(const QString &code) const;
    QString locationName(const QString &code) const;

    std::vector<Item> m_items;
    std::map<QString, std::vector<Stock>> m_stock; // by item code
    std::vector<std::pair<QString, QString>> m_warehouses;
    std::vector<std::pair<QString, QString>> m_locations; // code, name; the code starts with the warehouse
    std::vector<Json> m_customers;
    std::vector<Json> m_suppliers;
    std::vector<Json> m_orders;
    std::vector<CountLine> m_countLines;
    std::map<QString, QByteArray> m_pictures; // JPEG by item code
    std::map<QString, QString> m_pictureDates;
    qint64 m_displayVersion = 1;
    int m_nextOrder = 1;
    std::chrono::milliseconds m_workDelay{0};
};

} // namespace quelmar
