#pragma once

#include "app/row_list_model.h"
#include "models/api_stock_balance_summary_model.h"
#include "screens/cloud/cloud_screen_state.h"
#include "screens/scanning/scanning_screen_state.h"
#include "stock/stock_location_line.h"

#include <QAbstractListModel>
#include <QColor>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

namespace quelmar {

/** @brief One line of the item's details: what it is and its value as shown. */
struct ItemDetailRow {
    QString label;
    QString value;
};

/**
 * @brief The cloud item check: a typed or scanned code looks up the item's stock in the active
 * warehouse, then its balance at each storage location.
 *
 * A keyboard-wedge scanner types into the code field, which holds the focus with its text
 * selected after every lookup; a scan is taken as one whole burst and the field then shows just
 * that code. A scan during a lookup never touches the field: the latest one is looked up once
 * the running lookup has answered, a burst begun before that answer and ended after it too. Lookups are numbered: only the latest one's answers are
 * shown, so a code typed and entered during a lookup never pairs one item with another's
 * locations. A failure of either step ends, after its alert, in the empty page with the field
 * focused.
 */
class ItemInfoScreenState : public ScanningScreenState
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY codeChanged)
    Q_PROPERTY(bool hasProduct READ hasProduct NOTIFY productChanged)
    Q_PROPERTY(QString itemCode READ itemCode NOTIFY productChanged)
    Q_PROPERTY(QString itemName READ itemName NOTIFY productChanged)
    Q_PROPERTY(QString qtyText READ qtyText NOTIFY productChanged)
    Q_PROPERTY(QString unitName READ unitName NOTIFY productChanged)
    Q_PROPERTY(QColor healthColor READ healthColor NOTIFY productChanged)
    Q_PROPERTY(QString healthLabel READ healthLabel NOTIFY productChanged)
    /** "check_circle", "warning" or "error". */
    Q_PROPERTY(QString healthIcon READ healthIcon NOTIFY productChanged)
    /** The four detail rows; roles: label, value. */
    Q_PROPERTY(QAbstractListModel *details READ detailModel CONSTANT)
    /** Roles of StockLocationLine. */
    Q_PROPERTY(QAbstractListModel *locations READ locations CONSTANT)
    Q_PROPERTY(int locationCount READ locationCount NOTIFY productChanged)

public:
    static inline const QString qtyPattern = QStringLiteral("#,##0.######");
    static inline const QString lookupTitle = QStringLiteral("ตรวจสอบ!");

    explicit ItemInfoScreenState(QObject *parent = nullptr);

    QString code() const { return m_code; }
    /** The field's text, as the field reports it. */
    void setCode(const QString &code);
    bool hasProduct() const { return m_product.has_value(); }
    const std::optional<ApiStockBalanceSummaryModel> &product() const { return m_product; }
    QString itemCode() const;
    QString itemName() const;
    QString qtyText() const;
    QString unitName() const;
    QColor healthColor() const;
    QString healthLabel() const;
    QString healthIcon() const;
    QAbstractListModel *detailModel() { return &m_details; }
    const std::vector<ItemDetailRow> &details() const { return m_details.rows(); }
    QAbstractListModel *locations() { return &m_locations; }
    const std::vector<StockLocationLine> &locationRows() const { return m_locations.rows(); }
    int locationCount() const { return m_locations.count(); }

    /** Looks up the field's code (submit, pull-to-refresh, after a scan). */
    Q_INVOKABLE void lookup() { apiItemInfo(); }
    /** Empties the field and the page and asks for the field's focus. */
    Q_INVOKABLE void clear() { _initWidgetData(); }
    Q_INVOKABLE void openScanner() { openCamera(); }
    void submitScanField() override { apiItemInfo(); }
    void scanFieldCleared() override { _initWidgetData(); }

    QCoro::Task<> apiItemInfo();
    void _initWidgetData();

Q_SIGNALS:
    void codeChanged();
    void productChanged();

protected:
    void opened() override;
    /** A scan or a code from the camera page: into the field, then looked up; during a lookup,
     *  kept for when it has answered. */
    void scanned(const QString &code) override;
    /** The failure's own text form without its leading "Exception:", in the cloud's alert. */
    QString failureText(const std::exception_ptr &failure, const QString &fallback) const override;
    QCoro::Task<> showFailure(QString message, QString title) override;

private:
    /** The code, shown in the field too. */
    void _showCode(const QString &code);
    void _show(std::optional<ApiStockBalanceSummaryModel> product, std::vector<StockLocationLine> locations);

    CloudSignIn m_signIn;
    QString m_code;
    std::optional<ApiStockBalanceSummaryModel> m_product;
    std::vector<ItemDetailRow> detailsOf() const;

    RowListModel<StockLocationLine> m_locations{StockLocationLine::roles()};
    RowListModel<ItemDetailRow> m_details{{RowListModel<ItemDetailRow>::field("label", &ItemDetailRow::label),
                                           RowListModel<ItemDetailRow>::field("value", &ItemDetailRow::value)},
                                          [](const ItemDetailRow &row) { return row.label; }};
    CallSequence m_lookups;
    /** The code of the lookup last started. */
    QString m_lookingUp;
    /** The latest scan that came during a lookup. */
    std::optional<QString> m_nextScan;
};

} // namespace quelmar
