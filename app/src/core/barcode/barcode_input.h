#pragma once

#include "core/barcode/barcode_clock.h"
#include "core/barcode/barcode_event.h"
#include "core/barcode/burst_keys.h"

#include <QKeyEvent>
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
 * and it is enabled. It takes keys only as far as its screen is in front (PagePlace): under a
 * dialog it consumes a scanner's burst and nothing else, behind another page nothing at all.
 * While a debug listener is set (the scanner test dialog) every code goes there and none to
 * the screen.
 *
 * A code is looked up only as one whole burst, exactly as the scanner sent it: the keys that
 * came at scanner speed (a short pause inside allowed), not the field's text around them. Its
 * Enter or Tab may lag its last key by up to a burst's pause; a Tab that ends no burst is left
 * to move the focus. A burst that cannot be taken whole (it began or went on while the screen
 * was busy, the screen changed its fields under it, its keys reached two items, it went on
 * after its automatic end) is dropped whole, and what it typed into a field is taken back out,
 * so no piece of it is ever joined to another code.
 *
 * A scanner presses the keys of a US keyboard: its burst is read by key position (BurstKeys), so a
 * Thai layout or NumLock does not change the code; a person's typing stays as typed. A keypad key
 * that types nothing (NumLock off) is kept back until the next key shows whether it began a burst;
 * a person's is then handed on as pressed, a scanner's acts on no item.
 */
class BarcodeInput : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a scanning screen's state owns its detector")

    Q_PROPERTY(QQuickItem *scanField READ scanField WRITE setScanField NOTIFY scanFieldChanged)
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY enabledChanged)

public:
    /** A code for the screen: its source, code (never empty) and how it was read. */
    using ScanHandler = std::function<void(const BarcodeEvent &scan)>;
    using DebugListener = std::function<void(const BarcodeEvent &event)>;

    /** Where the detector's screen is among what the window shows. */
    enum class PagePlace {
        /** The top page with nothing above it: it takes codes and keys. */
        front,
        /** The top page, a dialog open over it: a scanner's burst ending there is consumed and
         *  dropped (a scan never closes an alert unread); every other key is the dialog's. */
        underDialog,
        /** Another page is in front: none of the keys are this screen's. */
        behind,
    };
    using PagePlaceOf = std::function<PagePlace()>;

    /** The automatic end of a burst without a terminator: longer than a pause inside a burst. */
    static constexpr int autoFlushMs = 150;
    static constexpr int burstGapMs = 250;
    static constexpr int maxBurstLength = 64;
    static constexpr int minAutoFlushLength = 3;
    static constexpr int crossSourceDuplicateMs = 400;
    /** Keys closer than this are a scanner's; a person's keys come 80 ms apart and more. */
    static constexpr int scannerKeyGapMs = 50;
    /** Once a burst runs at scanner speed, a pause of up to this between two of its keys (a
     *  Bluetooth scanner, a busy machine's USB stack) does not split it. */
    static constexpr int scannerPauseMs = 120;
    /** A scanner's Enter or Tab may lag its last key by up to a burst's pause (a slow scanner, a
     *  loaded machine): it still ends that burst. */
    static constexpr int lateTerminatorMs = burstGapMs;

    /** Where a scanner's burst counts as a scan. */
    enum class Scope {
        /** Anywhere but in another text field, where a burst is typing (item info, quick add). */
        outsideOtherFields,
        /** Anywhere: a burst into another text field (a quantity) is a scan too, and that field
         *  gets back the text it had (orders, counts). */
        anywhere,
        /** Only a burst into the scan field; every other key and Enter is left to the page, and a
         *  code typed by hand there goes with the field's own Enter, as typed (the cloud item check). */
        intoScanFieldOnly,
    };

    /**
     * A detector already listening. `pagePlaceOf` tells where the screen is (none: always in
     * front); the scan field can be set later, once its view exists.
     */
    static std::unique_ptr<BarcodeInput> attach(PagePlaceOf pagePlaceOf, QQuickItem *scanField, ScanHandler onScan,
                                                std::unique_ptr<BarcodeClock> clock = {});

    BarcodeInput(PagePlaceOf pagePlaceOf, QQuickItem *scanField, ScanHandler onScan,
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
    void setScope(Scope scope) { m_scope = scope; }
    /**
     * The screen is about to change its fields or their focus, or an answer came: a burst
     * running now is dropped whole, what it typed so far is taken back out of its field, and
     * what follows of it at scanner speed reaches no field.
     */
    void interrupt();
    /** The user acted on the page (the field's clear button): the next key starts a new burst. */
    Q_INVOKABLE void startOver();
    /** Replaces the time source (tests drive the timing rules by hand). */
    void setClock(std::unique_ptr<BarcodeClock> clock);

    /** Characters of the current burst as read (for tests). */
    QString buffer() const { return m_buffer.read().code; }
    bool isAutoFlushPending() const { return m_clock->isPending(); }

Q_SIGNALS:
    void scanFieldChanged();
    void enabledChanged();

private:
    /** What a text field held before a burst typed into it, to give back. */
    struct FieldText {
        QPointer<QQuickItem> field;
        QString text;
        int selectionStart = 0;
        int selectionEnd = 0;
        int cursorPosition = 0;

        static FieldText of(QQuickItem *field);
        void giveBack() const;
    };

    /** The keys that came at scanner speed, each within scannerKeyGapMs of the one before. */
    struct Run {
        bool active = false;
        BurstKeys keys;
        /** The item the keys went to (the focused one; none when nothing had the focus). */
        QPointer<QQuickItem> target;
        /** The detector takes this run's keys back out of its target when it is not typing. */
        bool inScope = false;
        /** The target's text before the run; set when the target is a text field in scope. */
        std::optional<FieldText> before;
        /** Not one whole burst any more: it is dropped, and its further keys reach no field. */
        bool broken = false;
        /** Broken after one key, which may have been a person's: taken back only if the run goes
         *  on at scanner speed and the field still holds what that key left. */
        std::optional<QString> textAfterFirstKey;
        /** Delivered by the automatic end: a late terminator only ends it, and delivers nothing. */
        bool delivered = false;
        /** Its first key came while the screen was busy, or went on with a key handed on to the
         *  page: it has lost its head, and is dropped once it goes on. */
        bool headless = false;

        /** Enough keys at scanner speed for a person not to have typed them. */
        bool isScanners() const { return keys.size() >= minAutoFlushLength; }
        /** Whether a terminator @p gapMs after the run's last key is the scanner's own. */
        bool endsWith(qint64 gapMs) const;
        /** Whether keys may still come at scanner speed, or its terminator, @p sinceMs after its last key. */
        bool mayGoOn(qint64 sinceMs) const;
        /** Whether a key @p gapMs after its last one goes on with it. */
        bool goesOnWith(qint64 gapMs) const;
    };

    /** A keypad key kept back until the next key (NumLock off: it types nothing, and would move
     *  the cursor or the focus if a person's). */
    struct HeldKey {
        std::unique_ptr<QKeyEvent> event;
        BurstKey key;
        qint64 keyAt = 0;
        bool inFront = true;
    };

    /** Answers whether the key was handled (and so goes no further). */
    bool handleKey(const QKeyEvent &event);
    bool handleTextKey(const BurstKey &key, qint64 keyAt, bool inFront);
    /** A key that types nothing but is a digit on its key (a keypad key with NumLock off). */
    bool handlePositionKey(const QKeyEvent &event, const BurstKey &key, qint64 keyAt, bool inFront);
    /** The held key began a burst when a key follows it at scanner speed: it is its first key;
     *  otherwise it goes on to the page as pressed. */
    void settleHeldKey(std::optional<qint64> nextKeyAt);
    /** The scanner's terminator of a run (Run::endsWith): the run is a scan, or dropped whole. */
    bool endScannerRun();
    /**
     * The run can no longer be a code: its keys come back out of its field (a lone first key only
     * once the next one shows it was a scanner's), and the rest of it is kept from every field.
     */
    void breakRun(bool scannerKeysSeen);
    /** The buffer's rules for an end that is not a scanner's: a code typed by hand. */
    bool flushBuffer();
    void emitCode(const QString &source, const BurstReading &read);
    QString fieldText() const;
    bool isScanField(const QQuickItem *item) const;
    QQuickItem *focusedItem() const;
    /** The text input that has the focus when it is not the scan field; none otherwise. */
    QQuickItem *otherTextFieldInFocus() const;
    /** Whether a burst into @p target is a scan on this screen. */
    bool takesBurstsInto(QQuickItem *target) const;
    bool isRouteCurrent() const;
    PagePlace pagePlace() const;
    /** Forgets the current burst and what was buffered. */
    void forgetBurst();

    PagePlaceOf m_pagePlaceOf;
    QPointer<QQuickItem> m_scanField;
    ScanHandler m_onScan;
    std::unique_ptr<BarcodeClock> m_clock;

    BurstKeys m_buffer;
    std::optional<HeldKey> m_heldKey;
    /** The time of the last key handed on to the page: keys right after it at scanner speed are
     *  a burst without its head. */
    std::optional<qint64> m_handedOnAt;
    /** The platform's time of the last character key (BarcodeClock::keyTimeMs). */
    qint64 m_lastKeyAtMs = 0;
    /** When the detector handled it, on the clock's own time. */
    qint64 m_lastKeyHandledAtMs = 0;
    Run m_run;
    Scope m_scope = Scope::outsideOtherFields;
    std::optional<QString> m_lastCode;
    std::optional<QString> m_lastSource;
    qint64 m_lastEmitAtMs = 0;
    bool m_attached = false;
    bool m_enabled = true;
    DebugListener m_debugListener;
};

} // namespace quelmar
