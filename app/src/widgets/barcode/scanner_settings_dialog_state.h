#pragma once

#include "app/screen_state.h"
#include "core/barcode/barcode_event.h"

#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

namespace quelmar {

class BarcodeInput;

/**
 * @brief The scanner settings and test dialog: the two scanner switches and the last five
 * codes the screen's detector received, newest first.
 *
 * While the dialog is open it is the detector's debug listener, so no code reaches the screen.
 */
class ScannerSettingsDialogState : public ScreenState
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(quelmar::BarcodeInput *detector READ detector WRITE setDetector NOTIFY detectorChanged)
    Q_PROPERTY(bool wedgeEnabled READ wedgeEnabled NOTIFY settingsChanged)
    Q_PROPERTY(bool hideSoftKeyboard READ hideSoftKeyboard NOTIFY settingsChanged)
    /** Rows of {code, readable, detail}, newest first. */
    Q_PROPERTY(QVariantList events READ events NOTIFY eventsChanged)

public:
    static constexpr int keptEvents = 5;

    explicit ScannerSettingsDialogState(QObject *parent = nullptr);
    ~ScannerSettingsDialogState() override;

    BarcodeInput *detector() const { return m_detector; }
    void setDetector(BarcodeInput *detector);
    bool wedgeEnabled() const;
    bool hideSoftKeyboard() const;
    QVariantList events() const;
    const QList<BarcodeEvent> &receivedEvents() const { return m_events; }

    Q_INVOKABLE void setWedgeEnabled(bool value);
    Q_INVOKABLE void setHideSoftKeyboard(bool value);
    /** The dialog closes: the detector's codes go to the screen again. */
    Q_INVOKABLE void close();


    /** The label of a code's source as the dialog shows it. */
    static QString sourceLabel(const QString &source);

Q_SIGNALS:
    void detectorChanged();
    void settingsChanged();
    void eventsChanged();
    /** The dialog closed. */
    void finished();

protected:
    void opened() override;

private:
    void listen();
    void release();
    void receive(const BarcodeEvent &event);
    QCoro::Task<> changeSetting(bool wedge, bool value);

    QPointer<BarcodeInput> m_detector;
    QList<BarcodeEvent> m_events;
    bool m_open = false;
};

} // namespace quelmar
