#pragma once

#include "providers/dashboard_providers.h"
#include "screens/cloud/cloud_screen_state.h"

#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <exception>

namespace quelmar {

class AppContext;

/**
 * @brief The warehouse dashboard: key figures, sales chart and the minimum/maximum lists,
 * each loaded on its own with its own busy flag and failure message.
 *
 * The figures live in the dashboard providers and outlive the page; the page keeps which
 * sections it has loaded. Every load is numbered: only the latest load of a section writes
 * its figures and settles its flag, and sign-out outdates every load still running.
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

public:
    using Section = DashboardProviders::Section;

    static inline const QString summaryFailedMessage = QStringLiteral("ไม่สามารถโหลดข้อมูลสรุปได้");
    static inline const QString chartFailedMessage = QStringLiteral("ไม่สามารถโหลดข้อมูลยอดขายได้");
    static inline const QString minMaxFailedMessage = QStringLiteral("ไม่สามารถโหลดข้อมูล MIN/MAX ได้");

    using CloudCheckScreenState::CloudCheckScreenState;

    bool loadingSummary() const { return m_loading[int(Section::summary)]; }
    bool summaryLoaded() const { return m_loaded[int(Section::summary)]; }
    bool loadingChart() const { return m_loading[int(Section::chart)]; }
    bool chartLoaded() const { return m_loaded[int(Section::chart)]; }
    bool loadingMinMax() const { return m_loading[int(Section::minMax)]; }
    bool minMaxLoaded() const { return m_loaded[int(Section::minMax)]; }
    bool reloading() const { return m_reloads > 0; }
    QString title() const;
    QString dateText() const;
    bool isAdmin() const;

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

protected:
    void opened() override;

private:
    using Fill = QCoro::Task<> (*)(AppContext &, quint64);
    static QCoro::Task<> fillSummary(AppContext &context, quint64 load);
    static QCoro::Task<> fillChart(AppContext &context, quint64 load);
    static QCoro::Task<> fillMinMax(AppContext &context, quint64 load);
    /** One section's load: busy on, fill, then (latest load only) loaded or the section's alert, busy off. */
    QCoro::Task<> load(Section section, Fill fill, QString failedMessage);
    void setLoading(Section section, bool loading);

    bool m_loading[3] = {false, false, false};
    bool m_loaded[3] = {false, false, false};
    int m_reloads = 0;
};

} // namespace quelmar
