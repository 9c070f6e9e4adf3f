#pragma once

#include "app/row_list_model.h"
#include "providers/dashboard_providers.h"
#include "screens/cloud/cloud_screen_state.h"
#include "screens/cloud/stock_limit_rules.h"

#include <QAbstractListModel>

#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>


namespace quelmar {

class AppContext;

/**
 * @brief The warehouse dashboard: key figures, sales chart and the minimum/maximum lists,
 * each loaded on its own with its own busy flag and failure message.
 *
 * The figures live in the dashboard providers and outlive the page; the page keeps which
 * sections it has loaded. Every load is numbered in the providers: only the latest load of a
 * section writes its figures and settles its flag, and sign-out outdates every load still
 * running. Only a readable answer replaces what a section shows: a failed load leaves the last
 * figures, chart and rows as they were, under the section's own message (what went wrong goes to
 * the log).
 */
class DashboardWidgetState : public CloudCheckScreenState
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool loadingSummary READ loadingSummary NOTIFY sectionsChanged)
    Q_PROPERTY(bool summaryLoaded READ summaryLoaded NOTIFY sectionsChanged)
    Q_PROPERTY(bool loadingChart READ loadingChart NOTIFY sectionsChanged)
    Q_PROPERTY(bool chartLoaded READ chartLoaded NOTIFY sectionsChanged)
    Q_PROPERTY(bool loadingMinMax READ loadingMinMax NOTIFY sectionsChanged)
    Q_PROPERTY(bool minMaxLoaded READ minMaxLoaded NOTIFY sectionsChanged)
    Q_PROPERTY(bool reloading READ reloading NOTIFY sectionsChanged)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(QString dateText READ dateText CONSTANT)
    Q_PROPERTY(bool isAdmin READ isAdmin NOTIFY userChanged)
    /** The key figures; roles: title, icon, iconOutlined, value. */
    Q_PROPERTY(QAbstractListModel *summaryCards READ summaryCards CONSTANT)
    /** The items under their minimum and over their maximum; roles: the fields of StockLimitLine. */
    Q_PROPERTY(QAbstractListModel *minItems READ minItems CONSTANT)
    Q_PROPERTY(QAbstractListModel *maxItems READ maxItems CONSTANT)
    /** How many items each list holds, known as soon as its answer is in (its rows may follow). */
    Q_PROPERTY(int minCount READ minCount NOTIFY limitCountsChanged)
    Q_PROPERTY(int maxCount READ maxCount NOTIFY limitCountsChanged)

public:
    using Section = DashboardProviders::Section;

    static inline const QString summaryFailedMessage = QStringLiteral("ไม่สามารถโหลดข้อมูลสรุปได้");
    static inline const QString chartFailedMessage = QStringLiteral("ไม่สามารถโหลดข้อมูลยอดขายได้");
    static inline const QString minMaxFailedMessage = QStringLiteral("ไม่สามารถโหลดข้อมูล MIN/MAX ได้");

    using CloudCheckScreenState::CloudCheckScreenState;

    bool loadingSummary() const { return m_loading[int(Section::summary)].isOn(); }
    bool summaryLoaded() const { return m_loaded[int(Section::summary)]; }
    bool loadingChart() const { return m_loading[int(Section::chart)].isOn(); }
    bool chartLoaded() const { return m_loaded[int(Section::chart)]; }
    bool loadingMinMax() const { return m_loading[int(Section::minMax)].isOn(); }
    bool minMaxLoaded() const { return m_loaded[int(Section::minMax)]; }
    bool reloading() const { return m_reloading.isOn(); }
    QString title() const;
    QString dateText() const;
    bool isAdmin() const;
    QAbstractListModel *summaryCards() { return &m_cards; }
    QAbstractListModel *minItems() { return &m_minItems; }
    QAbstractListModel *maxItems() { return &m_maxItems; }
    const std::vector<StockLimitLine> &minLines() const { return m_minItems.rows(); }
    const std::vector<StockLimitLine> &maxLines() const { return m_maxItems.rows(); }
    int minCount() const;
    int maxCount() const;
    /** Lists longer than this become rows on a worker thread: they take longer than a frame. */
    static constexpr std::size_t backgroundLineCount = 2000;

    Q_INVOKABLE void loadSummary() { _loadSummary(); }
    Q_INVOKABLE void loadChart() { _loadChart(); }
    Q_INVOKABLE void loadMinMax() { _loadMinMax(); }
    Q_INVOKABLE void reloadLoaded() { _reloadLoaded(); }

    QCoro::Task<> _loadSummary();
    QCoro::Task<> _loadChart();
    QCoro::Task<> _loadMinMax();
    QCoro::Task<> _reloadLoaded();
    /** The automatic first load: once per sign-in. */
    void startFirstLoad();

Q_SIGNALS:
    void sectionsChanged();
    void titleChanged();
    void userChanged();
    void limitCountsChanged();

protected:
    void opened() override;
    QString failureText(const std::exception_ptr &failure, const QString &fallback) const override;

private:
    using Fill = QCoro::Task<> (*)(AppContext &, CallTicket);
    static QCoro::Task<> fillSummary(AppContext &context, CallTicket load);
    static QCoro::Task<> fillChart(AppContext &context, CallTicket load);
    static QCoro::Task<> fillMinMax(AppContext &context, CallTicket load);
    /** One section's load: busy on, fill, then (latest load only) loaded or the section's alert, busy off. */
    QCoro::Task<> load(Section section, Fill fill, QString failedMessage);

    /** The figures of the providers as the sections show them. */
    void showCards();
    void showMinimum() { _showLimits(true); }
    void showMaximum() { _showLimits(false); }
    /** One list's rows from its provider; a long list is worked out off the UI thread. */
    QCoro::Task<> _showLimits(bool isMin);
    /** The rows of a list now shown are those of @p items. */
    void rowsMadeFrom(bool isMin, std::shared_ptr<const std::optional<MinMaxList>> items);

    static std::vector<RowListModel<StockLimitLine>::Role> limitRoles();
    /** Cards by their place; limit lines by item code. */
    RowListModel<DashboardSummaryCardModel> m_cards{
        {RowListModel<DashboardSummaryCardModel>::field("title", &DashboardSummaryCardModel::title),
         RowListModel<DashboardSummaryCardModel>::field("icon", &DashboardSummaryCardModel::icon),
         RowListModel<DashboardSummaryCardModel>::field("iconOutlined", &DashboardSummaryCardModel::iconOutlined),
         RowListModel<DashboardSummaryCardModel>::field("value", &DashboardSummaryCardModel::value)}};
    RowListModel<StockLimitLine> m_minItems{limitRoles(), [](const StockLimitLine &line) { return line.code; }};
    RowListModel<StockLimitLine> m_maxItems{limitRoles(), [](const StockLimitLine &line) { return line.code; }};
    BusyFlag m_loading[3]{BusyFlag([this] { Q_EMIT sectionsChanged(); }), BusyFlag([this] { Q_EMIT sectionsChanged(); }),
                          BusyFlag([this] { Q_EMIT sectionsChanged(); })};
    bool m_loaded[3] = {false, false, false};
    /** The pull to refresh (or the header's refresh): on until its reload of every loaded section ends. */
    BusyFlag m_reloading{[this] { Q_EMIT sectionsChanged(); }};
    CallSequence m_reloads;
    /** Per list: only the latest provider value's rows are shown. */
    CallSequence m_lineBuilds[2];
    /** Per list: the provider value the rows shown were made from. */
    std::shared_ptr<const std::optional<MinMaxList>> m_rowsMadeFrom[2];
};

} // namespace quelmar
