#pragma once

#include "app/screen_state.h"
#include "models/wifi/wifi_inventory_model.h"
#include "screens/wifi/wifi_stock_filter.h"
#include "screens/wifi/wifi_stock_row_list_model.h"

#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <memory>
#include <vector>

namespace quelmar {

/**
 * @brief The Wi-Fi stock list: loads the summary of every warehouse once, filters it in memory
 * by search text, warehouse and stock state, shows an item's locations and exports the shown rows.
 */
class WifiStockBalanceScreenState : public ScreenState
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(bool allWarehouses READ allWarehouses WRITE setAllWarehouses NOTIFY filterChanged)
    Q_PROPERTY(bool includeZero READ includeZero WRITE setIncludeZero NOTIFY filterChanged)
    Q_PROPERTY(bool outOfStock READ outOfStock WRITE setOutOfStock NOTIFY filterChanged)
    Q_PROPERTY(bool low READ low WRITE setLow NOTIFY filterChanged)
    Q_PROPERTY(quelmar::WifiStockRowListModel *rows READ rows CONSTANT)
    Q_PROPERTY(int shownCount READ shownCount NOTIFY shownChanged)
    Q_PROPERTY(bool locationsOpen READ locationsOpen NOTIFY locationsChanged)
    /** The open location dialog: "title", "subtitle", "imageUrl", "hasMinMax", "minText",
     *  "maxText" and "locations", one map a location with "name", "qty" and "color". */
    Q_PROPERTY(QVariantMap locationDetail READ locationDetail NOTIFY locationsChanged)

public:
    explicit WifiStockBalanceScreenState(QObject *parent = nullptr);
    ~WifiStockBalanceScreenState() override;

    static inline const QString qtyPattern = QStringLiteral("#,##0.###");
    static inline const QString loadFailedMessage = QStringLiteral("ไม่สามารถอ่านสินค้าคงเหลือได้");
    static inline const QString locationsFailedMessage = QStringLiteral("ไม่สามารถอ่านที่จัดเก็บสินค้าได้");
    static inline const QString failureTitle = QStringLiteral("ตรวจสอบ!");
    static inline const QString nothingToExportMessage = QStringLiteral("ไม่มีรายการให้ export");
    static inline const QString exportFailedMessage = QStringLiteral("บันทึกไฟล์ไม่สำเร็จ");

    bool busy() const { return m_busy; }
    QString searchText() const { return m_options.search; }
    void setSearchText(const QString &text);
    bool allWarehouses() const { return m_options.allWarehouses; }
    void setAllWarehouses(bool on);
    bool includeZero() const { return m_options.includeZero; }
    void setIncludeZero(bool on);
    bool outOfStock() const { return m_options.outOfStock; }
    void setOutOfStock(bool on);
    bool low() const { return m_options.low; }
    void setLow(bool on);

    WifiStockRowListModel *rows() const { return m_model; }
    int shownCount() const { return m_model->rowCount(); }
    const std::vector<WifiInventoryModel> &allRows() const { return m_source->rows(); }
    /** The shown rows, in order. */
    std::vector<WifiInventoryModel> shownRows() const;

    bool locationsOpen() const { return m_locationsOpen; }
    QVariantMap locationDetail() const { return m_locationDetail; }

    Q_INVOKABLE void load() { _load(); }
    /** The locations of the row shown at @p index. */
    Q_INVOKABLE void showLocations(int index);
    Q_INVOKABLE void closeLocations();
    Q_INVOKABLE void exportCsv() { _exportCsv(); }

    QCoro::Task<> _load();
    void _applyFilter();
    /** Completes when the location dialog has closed (or at once after a failure). */
    QCoro::Task<> _showLocations(WifiInventoryModel row);
    QCoro::Task<> _exportCsv();

Q_SIGNALS:
    void busyChanged();
    void searchTextChanged();
    void filterChanged();
    void shownChanged();
    void locationsChanged();
    void locationsClosed();

protected:
    void opened() override;

private:
    void _setBusy(bool busy);
    void _setFlag(bool WifiStockFilterOptions::*flag, bool on);
    QVariantMap _detailOf(const WifiInventoryModel &row, const std::vector<WifiInventoryModel> &locations) const;

    bool m_busy = false;
    WifiStockFilterOptions m_options;
    std::shared_ptr<const WifiStockFilter> m_source;
    WifiStockRowListModel *m_model;
    bool m_locationsOpen = false;
    QVariantMap m_locationDetail;
};

} // namespace quelmar
