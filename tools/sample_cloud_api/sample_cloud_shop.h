#pragma once

#include "fake_cloud_api.h"

#include <QDate>
#include <QHash>
#include <QString>

#include <vector>

namespace quelmar {

/**
 * @brief A small shop behind the fake cloud API: two warehouses, forty items, a year of sales,
 * receipts and issues, and a picture for every third item.
 *
 * Users "admin" (group "01") and "staff" (group "02") sign in with the password given on the
 * command line. A token wears out after `tokenUses` bearer requests; the shop then answers
 * "x-api-token-status: invalid", and the repeat with the two headers hands out a fresh token.
 */
class SampleCloudShop
{
public:
    SampleCloudShop(FakeCloudApi &api, QString password, int tokenUses);

private:
    struct Item {
        QString warehouse;
        QString code;
        QString barcode;
        QString name;
        QString group;
        QString groupName;
        QString unit;
        QString unitName;
        double cost;
        double price;
        double onhand;
        double minStock;
        double maxStock;
        bool hasImage;
    };
    struct Movement {
        QString warehouse;
        QString itemCode;
        QDate date;
        bool receipt;
        double qty;
        QString number;
    };

    /** Who sent a request: the user of a live token or of an API key; empty for nobody. */
    QString userOf(const FakeCloudRequest &request, bool *tokenWornOut);
    FakeCloudReply guarded(const FakeCloudRequest &request, const std::function<FakeCloudReply(const FakeCloudRequest &)> &answer);
    void route(const QString &operation, std::function<FakeCloudReply(const FakeCloudRequest &)> answer);

    FakeCloudReply login(const FakeCloudRequest &request);
    FakeCloudReply dashboard(const QString &warehouse) const;
    FakeCloudReply history(const FakeCloudRequest &request, bool receipts) const;
    FakeCloudReply itemImage(const FakeCloudRequest &request) const;
    const Item *find(const QString &warehouse, const QString &code) const;
    static Json summaryOf(const Item &item);
    static Json minMaxOf(const Item &item);

    FakeCloudApi &m_api;
    QString m_password;
    int m_tokenUses;
    int m_nextToken = 1;
    QHash<QString, QString> m_tokenUser;
    QHash<QString, int> m_tokenUsed;
    std::vector<Item> m_items;
    std::vector<Movement> m_movements;
};

} // namespace quelmar
