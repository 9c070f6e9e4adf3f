#pragma once

#include "core/barcode/barcode_clock.h"
#include "core/barcode/barcode_event.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace quelmar {

class ScreenState;

/**
 * @brief One scanning screen's funnel for codes from a keyboard-wedge scanner, the scan
 * field and the camera page.
 *
 * It filters the hardware key events of the whole application, tells a scanner's burst of
 * keystrokes from typing in another field, cleans every code the same way, drops one physical
 * scan arriving twice from two sources, and delivers only while its screen is the top page
 * and it is enabled. While a debug listener is set (the scanner test dialog) every code goes
 * there and none to the screen.
 */
class BarcodeInput : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a scanning screen's state owns its detector")

    Q_PROPERTY(QQuickItem *scanField READ scanField WRITE setScanField NOTIFY scanFieldChanged)
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY enabledChanged)

public:
    using ScanHandler = std::function<void(const QString &code)>;
    using DebugListener = std::function<void(const BarcodeEvent &event)>;

    static constexpr int autoFlushMs = 120;
    static constexpr int burstGapMs = 250;
    static constexpr int maxBurstLength = 64;
    static constexpr int minAutoFlushLength = 3;
    static constexpr int crossSourceDuplicateMs = 400;

    /**
     * A detector already listening. `screen` decides whether the screen is the top page
     * (none: always); the scan field can be set later, once its view exists.
     */
    static std::unique_ptr<BarcodeInput> attach(ScreenState *screen, QQuickItem *scanField, ScanHandler onScan,
                                                std::unique_ptr<BarcodeClock> clock = {});

    BarcodeInput(ScreenState *screen, QQuickItem *scanField, ScanHandler onScan,
                 std::unique_ptr<BarcodeClock> clock = {}, QObject *parent = nullptr);
    ~BarcodeInput() override;

    /** Starts filtering the application's key events; nothing when already listening. */
    void resume();
    /** Stops filtering and forgets the current burst. */
    void pause();
    /** Called when the screen closes. */
    void dispose();
    bool isAttached() const { return m_attached; }

    /** The scan field's submit: its text, when not blank, is delivered as typed. */
    Q_INVOKABLE void submitManual();
    /** The camera page's result; an empty code does nothing. */
    Q_INVOKABLE void feedCameraResult(const QString &code);

    /** Control characters removed, blanks trimmed; nothing when nothing is left. */
    static std::optional<QString> normalize(const QString &raw);

    QQuickItem *scanField() const { return m_scanField; }
    void setScanField(QQuickItem *field);
    bool isEnabled() const { return m_enabled; }
    /** Screens switch it off while they wait on the network. */
    void setEnabled(bool enabled);
    void setDebugListener(DebugListener listener) { m_debugListener = std::move(listener); }
    bool hasDebugListener() const { return bool(m_debugListener); }

    /** Characters of the current burst (for tests). */
    QString buffer() const { return m_buffer; }
    bool isAutoFlushPending() const { return m_clock->isPending(); }

Q_SIGNALS:
    void scanFieldChanged();
    void enabledChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    /** Answers whether the key was handled (and so goes no further). */
    bool handleKey(const QKeyEvent &event);
    bool flushBuffer();
    void emitCode(const QString &source, const QString &raw);
    QString fieldText() const;
    bool isOtherTextFieldFocused() const;
    bool isRouteCurrent() const;

    QPointer<ScreenState> m_screen;
    QPointer<QQuickItem> m_scanField;
    ScanHandler m_onScan;
    std::unique_ptr<BarcodeClock> m_clock;

    QString m_buffer;
    qint64 m_lastKeyAtMs = 0;
    std::optional<QString> m_lastCode;
    std::optional<QString> m_lastSource;
    qint64 m_lastEmitAtMs = 0;
    bool m_attached = false;
    bool m_enabled = true;
    DebugListener m_debugListener;
};

} // namespace quelmar
