/*
 * Drives the scanner test dialog. While open it is the detector's debug listener, turning each
 * burst into a row at the top of a list capped at keptEvents. On close it removes the listener and
 * emits finished, which the dialog's caller awaits. Switch changes are written through
 * BarcodeSettings, then announced on the shared notifier.
 */
#include "scanner_settings_dialog_state.h"

#include "app/app_context.h"
#include "core/barcode/barcode_input.h"
#include "core/barcode/barcode_settings.h"
#include "core/barcode/barcode_settings_notifier.h"
#include "core/sound/beep_player.h"

namespace quelmar {

ScannerSettingsDialogState::ScannerSettingsDialogState(QObject *parent)
    : ScreenState(parent)
{
    connect(&BarcodeSettingsNotifier::instance(), &BarcodeSettingsNotifier::changed, this,
            &ScannerSettingsDialogState::settingsChanged);
}

ScannerSettingsDialogState::~ScannerSettingsDialogState()
{
    // A dialog destroyed without closing (its view went away) still ends the wait on it.
    close();
}

void ScannerSettingsDialogState::setDetector(BarcodeInput *detector)
{
    if (m_detector == detector)
        return;
    // The old detector's listener is removed first, so it stops calling into this state. Listening
    // restarts at once only when a context is already set; otherwise opened does it.
    release();
    m_detector = detector;
    Q_EMIT detectorChanged();
    if (hasContext())
        listen();
}

void ScannerSettingsDialogState::opened()
{
    listen();
}

void ScannerSettingsDialogState::listen()
{
    if (!m_detector)
        return;
    // Marks that this state holds the listener; release and receive both check it.
    m_open = true;
    // The callback may outlive this state, and the QPointer turns a late call into nothing.
    QPointer self(this);
    m_detector->setDebugListener([self](const BarcodeEvent &event) {
        if (self)
            self->receive(event);
    });
}

void ScannerSettingsDialogState::close()
{
    // finished goes out only on the first close after listen; later calls, the destructor's
    // included, are silent.
    const bool wasOpen = m_open;
    release();
    if (wasOpen)
        Q_EMIT finished();
}

void ScannerSettingsDialogState::release()
{
    if (m_open && m_detector)
        m_detector->setDebugListener({});
    m_open = false;
}

void ScannerSettingsDialogState::receive(const BarcodeEvent &event)
{
    // The beep sounds for every burst, even when no row is added.
    BeepPlayer::instance().scan();
    if (!m_open)
        return;
    ScannerEventRow row;
    // Serials start at 1 and serve as the row's key in the model.
    row.serial = ++m_received;
    row.readable = event.code.has_value();
    row.uncertain = row.readable && event.uncertain;
    if (row.uncertain)
        row.layoutNote = uncertainNote;
    else if (row.readable && event.thaiLayout)
        row.layoutNote = thaiLayoutNote;
    // An unreadable burst shows a fixed text and a length of 0.
    row.code = event.code.value_or(QStringLiteral("อ่านค่าไม่ได้ (มีแต่อักขระควบคุม)"));
    row.detail = QStringLiteral("ทาง: ") + sourceLabel(event.source) + QStringLiteral(" · ความยาว: ")
        + QString::number(event.code ? event.code->size() : 0);
    // Two steps, so the view hears of one row in at the top and one out at the bottom.
    std::vector<ScannerEventRow> rows = m_rows.rows();
    rows.insert(rows.begin(), std::move(row));
    m_rows.setRows(rows);
    // With 5 kept, a sixth row is first added and then cut back to five, dropping the oldest.
    if (int(rows.size()) > keptEvents) {
        rows.resize(size_t(keptEvents));
        m_rows.setRows(std::move(rows));
    }
}

bool ScannerSettingsDialogState::wedgeEnabled() const
{
    return BarcodeSettings::wedgeEnabled;
}

bool ScannerSettingsDialogState::hideSoftKeyboard() const
{
    return BarcodeSettings::hideSoftKeyboard;
}

QString ScannerSettingsDialogState::sourceLabel(const QString &source)
{
    if (source == BarcodeEvent::wedge)
        return QStringLiteral("เครื่องยิง");
    if (source == BarcodeEvent::camera)
        return QStringLiteral("กล้อง");
    if (source == BarcodeEvent::manual)
        return QStringLiteral("พิมพ์เอง");
    return source;
}

void ScannerSettingsDialogState::setWedgeEnabled(bool value)
{
    changeSetting(true, value);
}

void ScannerSettingsDialogState::setHideSoftKeyboard(bool value)
{
    changeSetting(false, value);
}

// `wedge` picks which switch to write. The change is announced after the write succeeds or fails,
// unless this state was destroyed meanwhile.
QCoro::Task<> ScannerSettingsDialogState::changeSetting(bool wedge, bool value)
{
    QPointer self(this);
    try {
        if (wedge)
            co_await BarcodeSettings::setWedgeEnabled(context().registry(), value);
        else
            co_await BarcodeSettings::setHideSoftKeyboard(context().registry(), value);
    } catch (const std::exception &) {
        // A failed write keeps the new value for this run.
    }
    if (!self)
        co_return;
    Q_EMIT BarcodeSettingsNotifier::instance().changed();
}

} // namespace quelmar
