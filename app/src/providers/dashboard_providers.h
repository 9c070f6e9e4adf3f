#pragma once

#include "app/screen_state.h"
#include "models/api_min_max_model.h"
#include "models/api_monthly_sales_model.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <vector>

namespace quelmar {

class AppState;

/** @brief One key-figure card of the dashboard. */
struct DashboardSummaryCardModel {
    QString title;  ///< may hold a line break
    QString icon;   ///< Material icon ligature name
    bool iconOutlined = false;
    QString value;  ///< the formatted figure, or "--"

    bool operator==(const DashboardSummaryCardModel &) const = default;
};

using DashboardCards = std::vector<DashboardSummaryCardModel>;
using MinMaxList = std::vector<ApiMinMaxModel>;
using MonthlySalesList = std::vector<ApiMonthlySalesModel>;

/**
 * @brief The dashboard's figures, kept for the run so the cloud shell's pages can come and go.
 *
 * Every value is replaced whole; the lists are none until the dashboard first loads them.
 */
class DashboardProviders : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("DashboardProviders belongs to the run")

    Q_PROPERTY(bool isDashboardLoaded READ isDashboardLoaded NOTIFY isDashboardLoadedChanged)
    Q_PROPERTY(QVariantList monthlySales READ monthlySales NOTIFY dashboardMonthlySalesChanged)

public:
    explicit DashboardProviders(QObject *parent = nullptr);

    // dashboardSummaryProvider
    const std::optional<DashboardCards> &dashboardSummary() const { return m_summary; }
    void setDashboardSummary(std::optional<DashboardCards> cards);
    // dashboardMixProvider: the items under their minimum ("getMinStock"), despite the name
    const std::optional<MinMaxList> &dashboardMix() const { return *m_mix; }
    void setDashboardMix(std::optional<MinMaxList> items);
    // dashboardMaxProvider: the items over their maximum ("getMaxStock")
    const std::optional<MinMaxList> &dashboardMax() const { return *m_max; }
    void setDashboardMax(std::optional<MinMaxList> items);
    /** The list as it is now, kept alive for a reader on another thread after a new one is set
     *  (the minimum's when @p isMin, else the maximum's): no copy of thousands of items. */
    std::shared_ptr<const std::optional<MinMaxList>> limitListNow(bool isMin) const { return isMin ? m_mix : m_max; }
    // dashboardMonthlySalesProvider
    const std::optional<MonthlySalesList> &dashboardMonthlySales() const { return m_monthlySales; }
    void setDashboardMonthlySales(std::optional<MonthlySalesList> months);
    // isDashboardLoadedProvider
    bool isDashboardLoaded() const { return m_loaded; }
    void setDashboardLoaded(bool loaded);

    /** The months for the sales chart, each a map under the cloud API's own keys; empty for none. */
    QVariantList monthlySales() const;

    /** @brief The sections of the dashboard that load on their own. */
    enum class Section { summary, chart, minMax };
    /**
     * The loads of a section, numbered. Only the latest load of a section may write its figures;
     * sign-out (resetDashboard) outdates every load still running.
     */
    CallSequence &loads(Section section) { return m_loads[int(section)]; }
    void outdateLoads();

Q_SIGNALS:
    void dashboardSummaryChanged();
    void dashboardMixChanged();
    void dashboardMaxChanged();
    void dashboardMonthlySalesChanged();
    void isDashboardLoadedChanged();

private:
    std::optional<DashboardCards> m_summary;
    // Never null; each set makes a new list, so one shared with a reader stays as it was.
    static void replaceList(std::shared_ptr<const std::optional<MinMaxList>> &list, std::optional<MinMaxList> items);

    std::shared_ptr<const std::optional<MinMaxList>> m_mix = std::make_shared<const std::optional<MinMaxList>>();
    std::shared_ptr<const std::optional<MinMaxList>> m_max = std::make_shared<const std::optional<MinMaxList>>();
    std::optional<MonthlySalesList> m_monthlySales;
    bool m_loaded = false;
    CallSequence m_loads[3];
};

/**
 * @brief Turns a warehouse's totals into the four key-figure cards.
 *
 * Only the administrator (user group "01") sees the figures; everybody else sees "--".
 */
void updateDashboardSummary(AppState &state, double quantity, double cost, double saleValue, double saleToday,
                            double grossProfit);

/** @brief Sign-out's reset: cards as for nobody, empty lists (not none), not loaded. */
void resetDashboard(AppState &state);

} // namespace quelmar
