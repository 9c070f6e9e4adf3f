#pragma once

#include "app/row_list_model.h"
#include "app/screen_state.h"
#include "models/wifi/wifi_inventory_model.h"
#include "screens/wifi/wifi_stock_filter.h"
#include "screens/wifi/wifi_stock_row_list_model.h"
#include "stock/stock_location_line.h"

#include <QString>
#include <QColor>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <memory>
#include <vector>

namespace quelmar {

/** @brief The item shown in the location dialog. */
struct StockLocationDetail {
    Q_GADGET
    QML_VALUE_TYPE(stockLocationDetail)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString subtitle MEMBER subtitle)
    Q_PROPERTY(QString imageUrl MEMBER imageUrl)
    Q_PROPERTY(bool hasMinMax MEMBER hasMinMax)
    Q_PROPERTY(QString minText MEMBER minText)
    Q_PROPERTY(QString maxText MEMBER maxText)

public:
    QString title;
    QString subtitle;
    QString imageUrl;
    bool hasMinMax = false;
    QString minText;
    QString maxText;
};

/**
 * @brief The Wi-Fi stock list: loads the summary of every warehouse once, filters it in memory
 * by search text, warehouse and stock state, shows an item's locations and exports the shown rows.
 */
class WifiStockBalanceScreenState : public ScreenState
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(bool allWarehouses READ allWarehouses WRITE setAllWarehouses NOTIFY filterChanged)
    Q_PROPERTY(bool includeZero READ includeZero WRITE setIncludeZero NOTIFY filterChanged)
    Q_PROPERTY(bool outOfStock READ outOfStock WRITE setOutOfStock NOTIFY filterChanged)
    Q_PROPERTY(bool low READ low WRITE setLow NOTIFY filterChanged)
    Q_PROPERTY(quelmar::WifiStockRowListModel *rows READ rows CONSTANT)
    Q_PROPERTY(int shownCount READ shownCount NOTIFY shownChanged)
    Q_PROPERTY(bool locationsOpen READ locationsOpen NOTIFY locationsChanged)
    /** The item of the open location dialog. */
    Q_PROPERTY(quelmar::StockLocationDetail locationDetail READ locationDetail NOTIFY locationsChanged)
    /** Its locations: roles "name", "qty" and "color". */
    Q_PROPERTY(QAbstractListModel *locationLines READ locationLineModel CONSTANT)
    /** The shown rows are being saved as a file; the export waits for it. */
    Q_PROPERTY(bool exporting READ exporting NOTIFY exportingChanged)

public:
    explicit WifiStockBalanceScreenState(QObject *parent = nullptr);
    ~WifiStockBalanceScreenState() override;

    static inline const QString qtyPattern = QStringLiteral("#,##0.###");
    static inline const QString failureTitle = QStringLiteral("ตรวจสอบ!");
    static inline const QString nothingToExportMessage = QStringLiteral("ไม่มีรายการให้ export");
    static inline const QString exportFailedMessage = QStringLiteral("บันทึกไฟล์ไม่สำเร็จ");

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
    const StockLocationDetail &locationDetail() const { return m_locationDetail; }
    const std::vector<StockLocationLine> &locationLines() const { return m_locationLines.rows(); }
    QAbstractListModel *locationLineModel() { return &m_locationLines; }
    bool exporting() const { return m_exporting.isOn(); }

    Q_INVOKABLE void load() { _load(); }
    /** The locations of the row shown at @p index. */
    Q_INVOKABLE void showLocations(int index);
    Q_INVOKABLE void closeLocations();
    /** Does nothing while an export runs. */
    Q_INVOKABLE void exportCsv() { _exportCsv(); }

    QCoro::Task<> _load();
    void _applyFilter();
    /** Completes when the location dialog has closed (or at once after a failure). */
    QCoro::Task<> _showLocations(WifiInventoryModel row);
    QCoro::Task<> _exportCsv();

Q_SIGNALS:
    void searchTextChanged();
    void filterChanged();
    void shownChanged();
    void locationsChanged();
    void locationsClosed();
    void exportingChanged();

protected:
    void opened() override;

private:
    void _setFlag(bool WifiStockFilterOptions::*flag, bool on);
    QCoro::Task<std::shared_ptr<const WifiStockFilter>> _fetch();
    void _showDetail(const WifiInventoryModel &row, const std::vector<WifiInventoryModel> &locations);

    WifiStockFilterOptions m_options;
    std::shared_ptr<const WifiStockFilter> m_source;
    WifiStockRowListModel *m_model;
    bool m_locationsOpen = false;
    StockLocationDetail m_locationDetail;
    RowListModel<StockLocationLine> m_locationLines{StockLocationLine::roles()};
    BusyFlag m_exporting{[this] { Q_EMIT exportingChanged(); }};
};

} // namespace quelmar
