#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <map>
#include <vector>

namespace quelmar {

/**
 * @brief Codes typed into a window in real time, as a keyboard-wedge scanner types them: key
 * events handed to the window through the event loop on a precise timer, keys 2 ms apart, each
 * code ended by Enter, with the time each key was pressed on it as the system stamps it. A
 * loaded loop that falls behind gets the keys it missed in a heap, as from the window system.
 *
 * A key that repeats the one before it is reported as auto-repeated, as the X11 plug-in reports
 * the second of two equal keys whose release and press wait in its queue together.
 *
 * The detector of the page typed into must be on its real clock (SystemBarcodeClock).
 */
class ScannerStream : public QObject
{
    Q_OBJECT

public:
    static constexpr int keyGapMs = 2;

    explicit ScannerStream(QWindow *window);

    /** Types @p codes, each ended by Enter @p enterAfterMs after its last key, with @p codeGapMs
     *  between an Enter and the next code. */
    void start(const QStringList &codes, int codeGapMs, int enterAfterMs = keyGapMs);
    /** From the next start(), the keys of a code come @p ms apart (a person's typing: 150). */
    void setKeyGap(int ms) { m_keyGap = ms; }
    /** From the next start(), each code pauses @p pauseMs between its keys @p afterKey - 1 and
     *  @p afterKey (a Bluetooth scanner, a busy machine's USB stack); 0: no pause. */
    void pauseInEachCode(int afterKey, int pauseMs) { pauseInCode(-1, afterKey, pauseMs); }
    /** The same in code @p code of the next start() only (-1: each code). */
    void pauseInCode(int code, int afterKey, int pauseMs)
    {
        m_pauseCode = code;
        m_pauseAfterKey = afterKey;
        m_pauseMs = pauseMs;
    }
    /** Runs @p action once the key at @p keyIndex (counted over every key sent, Enters too) is sent. */
    void after(int keyIndex, std::function<void()> action) { m_actions.emplace(keyIndex, std::move(action)); }
    /** The index of the middle key of code @p code. */
    int middleOf(int code) const;
    bool finished() const { return m_next >= m_keys.size(); }

private:
    struct Key {
        int key;
        QString text;
        bool autoRepeat;
        qint64 atMs;
    };

    void sendDue();
    void post(QEvent::Type type, const Key &key);

    QPointer<QWindow> m_window;
    std::vector<Key> m_keys;
    std::vector<int> m_codeStarts;
    std::multimap<int, std::function<void()>> m_actions;
    size_t m_next = 0;
    int m_keyGap = keyGapMs;
    int m_pauseCode = -1;
    int m_pauseAfterKey = 0;
    int m_pauseMs = 0;
    QElapsedTimer m_clock;
    qint64 m_stampBase = 0;
    QTimer m_timer;
};

} // namespace quelmar
