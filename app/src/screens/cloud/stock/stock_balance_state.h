#pragma once

#include "app/row_list_model.h"
#include "models/api_stock_balance_model.h"
#include "models/api_stock_balance_summary_model.h"
#include "pdf/stock_pdf_export.h"
#include "screens/cloud/cloud_list_screen_state.h"
#include "screens/cloud/stock/cloud_stock_filter.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QTimer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <memory>
#include <vector>

namespace quelmar {

class HttpCancelToken;

/** @brief A card of the cloud stock list: the row and its picture address. */
struct StockBalanceCard {
    ApiStockBalanceSummaryModel row;
    QString imageUrl;
};

/**
 * @brief The cloud stock list: every warehouse's rows loaded once, filtered in memory by search
 * text (after a 250 ms pause), warehouse and stock state, shown 50 or 100 to a page; an item's
 * locations on a tap; the shown rows as CSV or as a printed count sheet.
 *
 * The load, the location lookup and the exports have a busy flag each, so one ending does not
 * uncover the list while another runs; the location dialog and the print progress are flags of
 * their own that only this page opens and closes. A failed load keeps the rows held; where no row
 * is shown the page then says the load failed (loadFailed), not that the shop has no stock.
 */
class StockBalanceState : public CloudListScreenState
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool lookupBusy READ lookupBusy NOTIFY lookupBusyChanged)
    /** A CSV or a count sheet is being made; the export buttons wait for it. */
    Q_PROPERTY(bool exporting READ exporting NOTIFY exportingChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(bool allWarehouses READ allWarehouses WRITE setAllWarehouses NOTIFY filterChanged)
    Q_PROPERTY(bool includeZero READ includeZero WRITE setIncludeZero NOTIFY filterChanged)
    Q_PROPERTY(bool outOfStock READ outOfStock WRITE setOutOfStock NOTIFY filterChanged)
    Q_PROPERTY(bool low READ low WRITE setLow NOTIFY filterChanged)
    /** Roles: title, subtitle, qtyText, unitName, healthColor, healthLabel, priceText, warehouseText, imageUrl. */
    Q_PROPERTY(QAbstractListModel *rows READ rows CONSTANT)
    Q_PROPERTY(int shownCount READ shownCount NOTIFY pageChanged)
    Q_PROPERTY(int pageSize READ pageSize NOTIFY pageChanged)
    Q_PROPERTY(int pageIndex READ pageIndex NOTIFY pageChanged)
    Q_PROPERTY(int pageCount READ pageCount NOTIFY pageChanged)
    Q_PROPERTY(QString pagerText READ pagerText NOTIFY pageChanged)
    Q_PROPERTY(bool hasPrevious READ hasPrevious NOTIFY pageChanged)
    Q_PROPERTY(bool hasNext READ hasNext NOTIFY pageChanged)
    Q_PROPERTY(bool printChoiceOpen READ printChoiceOpen NOTIFY printChoiceChanged)
    Q_PROPERTY(QString printChoiceText READ printChoiceText NOTIFY printChoiceChanged)
    Q_PROPERTY(bool progressOpen READ progressOpen NOTIFY progressChanged)
    Q_PROPERTY(QString progressText READ progressText NOTIFY progressChanged)
    Q_PROPERTY(bool locationOpen READ locationOpen NOTIFY locationChanged)
    /** "imageUrl", "code", "name", "hasMinMax", "minText", "maxText" and "locations", one map a
     *  location with "warehouse", "location", "qty", "qtyColor", "unit". */
    Q_PROPERTY(QVariantMap locationDetail READ locationDetail NOTIFY locationChanged)

public:
    enum PrintMode { NoPrint = 0, WithoutPictures = 1, WithPictures = 2 };
    Q_ENUM(PrintMode)

    explicit StockBalanceState(QObject *parent = nullptr);
    ~StockBalanceState() override;

    static constexpr int debounceMs = 250;
    static inline const QString qtyPattern = QStringLiteral("#,##0.######");
    static inline const QString moneyPattern = QStringLiteral("#,##0.00");
    static inline const QString allWarehousesLabel = QStringLiteral("ทุกคลัง");
    static inline const QString csvFailedMessage = QStringLiteral("บันทึกไฟล์ไม่สำเร็จ");
    static inline const QString sheetFailedMessage = QStringLiteral("พิมพ์ใบนับสต๊อกไม่สำเร็จ");

    bool lookupBusy() const { return m_lookupBusy.isOn(); }
    bool exporting() const { return m_exporting.isOn(); }
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString &text);
    Q_INVOKABLE void clearSearch();
    bool allWarehouses() const { return m_options.allWarehouses; }
    void setAllWarehouses(bool on) { _setFlag(&CloudStockFilterOptions::allWarehouses, on); }
    bool includeZero() const { return m_options.includeZero; }
    void setIncludeZero(bool on) { _setFlag(&CloudStockFilterOptions::includeZero, on); }
    bool outOfStock() const { return m_options.outOfStock; }
    void setOutOfStock(bool on) { _setFlag(&CloudStockFilterOptions::outOfStock, on); }
    bool low() const { return m_options.low; }
    void setLow(bool on) { _setFlag(&CloudStockFilterOptions::low, on); }

    QAbstractListModel *rows() { return &m_page; }
    const RowListModel<StockBalanceCard> &pageRows() const { return m_page; }
    int shownCount() const { return int(m_shown.size()); }
    /** The shown rows, in order (every page). */
    std::vector<ApiStockBalanceSummaryModel> shownRows() const;
    const std::vector<ApiStockBalanceSummaryModel> &allRows() const { return m_source->rows(); }
    int pageSize() const { return m_pageSize; }
    int pageIndex() const { return m_pageIndex; }
    int pageCount() const;
    QString pagerText() const;
    bool hasPrevious() const { return m_pageIndex > 0; }
    bool hasNext() const { return m_pageIndex < pageCount() - 1; }

    bool printChoiceOpen() const { return m_printChoiceOpen; }
    QString printChoiceText() const;
    bool progressOpen() const { return m_progressOpen; }
    QString progressText() const { return m_progressText; }
    bool locationOpen() const { return m_locationOpen; }
    QVariantMap locationDetail() const { return m_locationDetail; }

    Q_INVOKABLE void load() { apiGetStockBalance(); }
    Q_INVOKABLE void goPage(int index);
    Q_INVOKABLE void nextPage() { goPage(m_pageIndex + 1); }
    Q_INVOKABLE void previousPage() { goPage(m_pageIndex - 1); }
    Q_INVOKABLE void setPageSize(int size);
    Q_INVOKABLE void exportCsv() { _exportCsv(); }
    Q_INVOKABLE void askPrintMode();
    /** The answer of the print choice: NoPrint when it was dismissed. */
    Q_INVOKABLE void choosePrintMode(int mode);
    Q_INVOKABLE void cancelPrint();
    /** The locations of the card at @p index of the current page. */
    Q_INVOKABLE void showLocations(int index);
    Q_INVOKABLE void closeLocations();

    QCoro::Task<> apiGetStockBalance();
    void _filterInventory();
    QCoro::Task<> _exportCsv();
    QCoro::Task<> _exportPdf(bool withPictures);
    /** Completes when the location dialog has closed, or at once after a failure. */
    QCoro::Task<> _showLocationPopup(ApiStockBalanceSummaryModel row);

Q_SIGNALS:
    void lookupBusyChanged();
    void exportingChanged();
    void searchTextChanged();
    void filterChanged();
    void pageChanged();
    void printChoiceChanged();
    void progressChanged();
    void locationChanged();
    void locationClosed();
    /** Paging asks the list to show its top. */
    void scrollToTop();

protected:
    void opened() override;

private:
    void _setFlag(bool CloudStockFilterOptions::*flag, bool on);
    void _showPage();
    void _setProgress(bool open, const QString &text);
    /** The count sheet built and printed; the progress dialog closes however it ends. */
    QCoro::Task<> _printSheet(StockPdfExport::Request request);
    void _onPictureProgress(int done, int total);
    void _onBuilding();
    QVariantMap _detailOf(const ApiStockBalanceSummaryModel &row, const std::vector<ApiStockBalanceModel> &locations) const;

    QString m_searchText;
    CloudStockFilterOptions m_options;
    QString m_warehouseName;
    std::shared_ptr<const CloudStockFilter> m_source;
    std::vector<int> m_shown;
    /** The options m_shown was filtered with; false before the first filter of the rows held. */
    CloudStockFilterOptions m_filteredWith;
    bool m_filtered = false;
    int m_pageSize = 50;
    int m_pageIndex = 0;
    RowListModel<StockBalanceCard> m_page;
    CallSequence m_loads;
    QTimer m_debounce;
    BusyFlag m_lookupBusy;
    CallSequence m_lookups;
    BusyFlag m_exporting;
    bool m_printChoiceOpen = false;
    bool m_progressOpen = false;
    bool m_building = false;
    QString m_progressText;
    QPointer<HttpCancelToken> m_cancel;
    bool m_locationOpen = false;
    QVariantMap m_locationDetail;
};

} // namespace quelmar
