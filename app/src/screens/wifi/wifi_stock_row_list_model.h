#pragma once

#include "models/wifi/wifi_inventory_model.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <vector>

namespace quelmar {

class WifiApiService;
class WifiStockFilter;

/**
 * @brief The shown rows of the stock list for a ListView: the held rows and the indexes that
 * passed the filter. Texts and colours are made only for the rows a delegate asks for.
 */
class WifiStockRowListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the stock balance screen's state")

public:
    enum Role {
        ItemCodeRole = Qt::UserRole + 1,
        DescriptionRole,
        CaptionRole,
        QtyTextRole,
        UnitNameRole,
        HealthColorRole,
        HealthLabelRole,
        ImageUrlRole,
    };
    Q_ENUM(Role)

    explicit WifiStockRowListModel(QObject *parent = nullptr);
    ~WifiStockRowListModel() override;

    /** The picture addresses are made against this link; none without it. */
    void setApi(const WifiApiService *api) { m_api = api; }
    /** Replaces the shown rows at once: one removal and one insertion, not a signal per row. */
    void setRows(std::shared_ptr<const WifiStockFilter> source, std::vector<int> shown);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    /** The stock row shown at @p index; null outside the list. */
    const WifiInventoryModel *rowAt(int index) const;

private:
    std::shared_ptr<const WifiStockFilter> m_source;
    std::vector<int> m_shown;
    const WifiApiService *m_api = nullptr;
};

} // namespace quelmar
