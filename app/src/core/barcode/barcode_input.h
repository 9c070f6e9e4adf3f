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

/**
 * @brief One scanning screen's funnel for codes from a keyboard-wedge scanner, the scan
 * field and the camera page.
 *
 * It hears the hardware key events of the whole application, tells a scanner's burst of
 * keystrokes from typing in another field, cleans every code the same way, drops one physical
 * scan arriving twice from two sources, and delivers only while its screen is the top page
 * and it is enabled. While a debug listener is set (the scanner test dialog) every code goes
 * there and none to the screen.
 *
 * A burst that began while the detector was off (its screen busy) has lost its head: what
 * follows of it at scanner speed once the detector is on again reaches neither the buffer nor
 * a field, so no piece of it is taken for a code.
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
    /** Whether the detector's screen is the top page with nothing above it. */
    using PageCheck = std::function<bool()>;

    static constexpr int autoFlushMs = 120;
    static constexpr int burstGapMs = 250;
    static constexpr int maxBurstLength = 64;
    static constexpr int minAutoFlushLength = 3;
    static constexpr int crossSourceDuplicateMs = 400;
    /** Keys closer than this are a scanner's; a person's keys come 80 ms apart and more. */
    static constexpr int scannerKeyGapMs = 50;

    /**
     * A detector already listening. `isPageCurrent` tells whether the screen is the top page
     * (none: always); the scan field can be set later, once its view exists.
     */
    static std::unique_ptr<BarcodeInput> attach(PageCheck isPageCurrent, QQuickItem *scanField, ScanHandler onScan,
                                                std::unique_ptr<BarcodeClock> clock = {});

    BarcodeInput(PageCheck isPageCurrent, QQuickItem *scanField, ScanHandler onScan,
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
    /**
     * On a screen whose other field is typed into by hand (a quantity), a burst at scanner
     * speed ended by Enter or Tab is a scan wherever the focus is: the code is delivered and
     * the field that had the focus gets back the text it had before the burst. Keys typed by
     * hand there stay the field's own.
     */
    void setScansFromAnyField(bool on) { m_scansFromAnyField = on; }
    /** Replaces the time source (tests drive the timing rules by hand). */
    void setClock(std::unique_ptr<BarcodeClock> clock);

    /** Characters of the current burst (for tests). */
    QString buffer() const { return m_buffer; }
    bool isAutoFlushPending() const { return m_clock->isPending(); }

Q_SIGNALS:
    void scanFieldChanged();
    void enabledChanged();

private:
    /** What another text field held when a burst began, to give it back if the burst was a scan. */
    struct TypedInto {
        QPointer<QQuickItem> field;
        QString text;
        int selectionStart = 0;
        int selectionEnd = 0;
        int cursorPosition = 0;
    };

    /** Answers whether the key was handled (and so goes no further). */
    bool handleKey(const QKeyEvent &event);
    /** @p scannerEnded: a terminator ended a burst that came at scanner speed throughout. */
    bool flushBuffer(bool scannerEnded = false);
    void emitCode(const QString &source, const QString &raw);
    QString fieldText() const;
    /** The text input that has the focus when it is not the scan field; none otherwise. */
    QQuickItem *otherTextFieldInFocus() const;
    void beginScannerRun();
    void giveBackTypedText();
    bool isRouteCurrent() const;

    PageCheck m_isPageCurrent;
    QPointer<QQuickItem> m_scanField;
    ScanHandler m_onScan;
    std::unique_ptr<BarcodeClock> m_clock;

    QString m_buffer;
    qint64 m_lastKeyAtMs = 0;
    /** Where in the buffer the keys begin that came within scannerKeyGapMs of each other. */
    int m_scannerRunStart = 0;
    /** Keys came while the detector was off; the rest of that burst is not a code. */
    bool m_headlessBurst = false;
    bool m_scansFromAnyField = false;
    TypedInto m_typedInto;
    std::optional<QString> m_lastCode;
    std::optional<QString> m_lastSource;
    qint64 m_lastEmitAtMs = 0;
    bool m_attached = false;
    bool m_enabled = true;
    DebugListener m_debugListener;
};

} // namespace quelmar
