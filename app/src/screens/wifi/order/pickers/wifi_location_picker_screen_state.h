#pragma once

#include "app/screen_state.h"
#include "models/wifi/wifi_stock_count_location_model.h"
#include "screens/wifi/order/pickers/wifi_picker_list_model.h"

#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

namespace quelmar {

class AppContext;

/**
 * @brief Lets the worker choose one of the given storage locations, with a search; shown as a
 * sheet over the current page. Completes with the chosen location, or nothing when the sheet
 * was closed in any other way.
 */
QCoro::Task<std::optional<WifiStockCountLocationModel>>
showWifiLocationPicker(AppContext &context, std::vector<WifiStockCountLocationModel> locations, QString subtitle);

/**
 * @brief The location sheet's state. Its page parameter "locations" holds the location records
 * as maps under the PC program's names; it pops with the chosen one's map, or nothing.
 */
class WifiLocationPickerScreenState : public ScreenState
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QVariantList locations READ locationMaps WRITE setLocationMaps NOTIFY locationsChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(quelmar::WifiPickerListModel *shown READ shown CONSTANT)
    Q_PROPERTY(int shownCount READ shownCount NOTIFY shownChanged)

public:
    explicit WifiLocationPickerScreenState(QObject *parent = nullptr);

    static QVariantList toMaps(const std::vector<WifiStockCountLocationModel> &locations);
    static std::optional<WifiStockCountLocationModel> fromMap(const QVariant &map);

    QVariantList locationMaps() const { return m_maps; }
    void setLocationMaps(const QVariantList &maps);
    QString searchText() const { return m_search; }
    void setSearchText(const QString &text);
    WifiPickerListModel *shown() const { return m_model; }
    int shownCount() const { return m_model->rowCount(); }
    std::vector<WifiStockCountLocationModel> shownLocations() const;

    /** Closes the sheet with the location shown at @p index. */
    Q_INVOKABLE void pick(int index);
    /** Closes the sheet without a choice. */
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    void locationsChanged();
    void searchTextChanged();
    void shownChanged();

private:
    void _applyFilter();

    QVariantList m_maps;
    std::vector<WifiStockCountLocationModel> m_locations;
    QString m_search;
    WifiPickerListModel *m_model;
};

} // namespace quelmar
