#pragma once

#include "app/screen_state.h"
#include "models/wifi/wifi_cds_snapshot_model.h"
#include "screens/wifi/customerdisplay/wifi_cds_snapshot_object.h"

#include <QTimer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

namespace quelmar {

/**
 * @brief The customer display: asks the PC program for its till's sale every second and keeps
 * the display awake while open. Only an answer that reports a change replaces the snapshot;
 * three failed polls in a row mark the display as disconnected until the next answer.
 */
class WifiCustomerDisplayScreenState : public ScreenState
{
    Q_OBJECT
    QML_ELEMENT

    /**
     * The snapshot shown (a WifiCdsSnapshotObject this state owns), or null before the first one.
     * Each snapshot taken is a new object and the one it replaces is deleted: the QML engine holds
     * references to it until it collects its garbage, which keep no copy of the sale alive.
     */
    Q_PROPERTY(QObject *snapshot READ snapshotObject NOTIFY snapshotChanged)
    Q_PROPERTY(bool disconnected READ disconnected NOTIFY disconnectedChanged)

public:
    explicit WifiCustomerDisplayScreenState(QObject *parent = nullptr);
    ~WifiCustomerDisplayScreenState() override;

    static constexpr int disconnectedAfterFailures = 3;

    /** The snapshot shown, or null. */
    const WifiCdsSnapshotModel *snapshot() const { return m_shown ? &m_shown->snapshot() : nullptr; }
    QObject *snapshotObject() const { return m_shown; }
    bool disconnected() const { return m_failures >= disconnectedAfterFailures; }
    qint64 lastVersion() const { return m_lastVersion; }
    int failures() const { return m_failures; }
    bool inFlight() const { return m_inFlight; }
    bool polling() const { return m_timer.isActive(); }

    /** The time between polls; tests shorten it before the page opens. */
    void setPollInterval(std::chrono::milliseconds interval) { m_timer.setInterval(interval); }

    /** The view's close button. */
    Q_INVOKABLE void close();

    void _startPolling();
    void _stopPolling();
    QCoro::Task<> _poll();
    /** Polls only while the application is in the foreground; back there it asks for the whole state. */
    void _applicationStateChanged(Qt::ApplicationState applicationState);

Q_SIGNALS:
    /** After every answer and every failure. */
    void redrawn();
    void snapshotChanged();
    void disconnectedChanged();

protected:
    void opened() override;

private:
    /** Sets the count of failures in a row; the mark's change is told. */
    void setFailures(int failures);

    QTimer m_timer;
    bool m_inFlight = false;
    WifiCdsSnapshotObject *m_shown = nullptr;
    qint64 m_lastVersion = 0;
    int m_failures = 0;
    bool m_versionTested = false;
    bool m_refused = false;
    bool m_inBackground = false;
};

} // namespace quelmar

Q_DECLARE_METATYPE(quelmar::WifiCdsSnapshotModel)
