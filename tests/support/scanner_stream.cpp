/*
 * Turns a list of codes into one timed schedule of keys, then posts each key's press and release
 * to the window once its time has come on an elapsed clock. A single-shot precise timer is rearmed
 * for the next key after each pass. start() builds the schedule, so after() indexes and middleOf()
 * refer to positions in it, with each Enter counted as a key.
 */
#include "scanner_stream.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QKeyEvent>

namespace quelmar {

namespace {

// Digits and letters map by offset, for example 'b' gives Key_A + 1, which is Key_B. Any other
// character gets Key_unknown but still travels as the event's text.
int keyOf(QChar c)
{
    if (c.isDigit())
        return Qt::Key_0 + c.digitValue();
    if (c.isLetter())
        return Qt::Key_A + (c.toUpper().unicode() - u'A');
    return Qt::Key_unknown;
}

} // namespace

ScannerStream::ScannerStream(QWindow *window)
    : m_window(window)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &ScannerStream::sendDue);
}

void ScannerStream::start(const QStringList &codes, int codeGapMs, int enterAfterMs)
{
    m_keys.clear();
    m_codeStarts.clear();
    m_next = 0;
    qint64 at = 0;
    for (int n = 0; n < codes.size(); ++n) {
        const QString &code = codes[n];
        // A code index of -1 applies the pause to every code; otherwise the pause applies only to
        // code n.
        const bool pauses = m_pauseMs > 0 && (m_pauseCode < 0 || m_pauseCode == n);
        m_codeStarts.push_back(int(m_keys.size()));
        QChar before;
        for (int i = 0; i < code.size(); ++i) {
            const QChar c = code[i];
            // The pause takes the place of one key gap: with a gap of 2 and a pause of 50, key
            // afterKey comes 50 ms after the key before it.
            if (pauses && i == m_pauseAfterKey)
                at += m_pauseMs - m_keyGap;
            // `before` starts empty for each code, so only a repeat inside the same code is marked
            // as auto-repeated.
            m_keys.push_back({keyOf(c), QString(c), c == before, at});
            before = c;
            at += m_keyGap;
        }
        // `at` is already one gap past the last key, so Enter lands enterAfterMs after that key.
        at += enterAfterMs - m_keyGap;
        m_keys.push_back({Qt::Key_Return, QStringLiteral("\r"), false, at});
        // Trace for "12" with gap 2, enterAfterMs 2 and codeGapMs 10: '1' at 0, '2' at 2, Enter at
        // 4, and the next code starts at 16.
        at += keyGapMs + codeGapMs;
    }
    m_clock.start();
    // Stamps well clear of any key before, on the system's millisecond line.
    m_stampBase = 1'000'000 + QDateTime::currentMSecsSinceEpoch() % 1'000'000'000;
    // Keys due at 0 go out at once, and the timer is armed for the rest.
    sendDue();
}

int ScannerStream::middleOf(int code) const
{
    const int start = m_codeStarts.at(size_t(code));
    // For the last code the end is the size of the key list. A code starting at 3 with three
    // characters plus Enter gives 3 + 4/2 = 5.
    const size_t end = size_t(code) + 1 < m_codeStarts.size() ? size_t(m_codeStarts[size_t(code) + 1]) : m_keys.size();
    return start + int(end - size_t(start)) / 2;
}

void ScannerStream::sendDue()
{
    const qint64 now = m_clock.elapsed();
    // Every overdue key goes out in this one pass, so a loop that fell behind receives them
    // together.
    while (m_next < m_keys.size() && m_keys[m_next].atMs <= now) {
        const Key &key = m_keys[m_next];
        post(QEvent::KeyPress, key);
        post(QEvent::KeyRelease, key);
        const int index = int(m_next++);
        // Actions run only after both events for their key are posted; several actions may share
        // one index.
        const auto [from, to] = m_actions.equal_range(index);
        for (auto it = from; it != to; ++it)
            it->second();
    }
    if (m_next < m_keys.size())
        m_timer.start(int(qMax<qint64>(0, m_keys[m_next].atMs - m_clock.elapsed())));
}

void ScannerStream::post(QEvent::Type type, const Key &key)
{
    // Once the window is gone, events are dropped but the schedule still advances.
    if (!m_window)
        return;
    auto *event = new QKeyEvent(type, key.key, Qt::NoModifier, key.text, key.autoRepeat);
    event->setTimestamp(ulong(m_stampBase + key.atMs));
    QCoreApplication::postEvent(m_window, event);
}

} // namespace quelmar
