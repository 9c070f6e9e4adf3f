/*
 * Sends user input to a Quick window only after it has drawn a fresh frame, and fails the test
 * with a reason when it has not. Pointer actions find their point through drawnCentreOf, which
 * checks the item's window, visibility, size and bounds; key actions only wait for the frame. The
 * scanner simulation stamps its own key events from the first real key's time stamp, caught by a
 * short-lived event filter, then busy-waits until the real clock has passed the last stamp.
 */
#include "user_input.h"

#include "frames.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QThread>
#include <QWheelEvent>

namespace quelmar {

namespace {

bool frameDrawn(QQuickWindow &window)
{
    const bool ok = drawn(window);
    // A test that failed already waits for nothing: that failure is the one to read.
    if (!ok && !QTest::currentTestFailed()) {
        const QString message = QStringLiteral("the window drew no frame to press on (%1, %2)")
                                    .arg(window.isVisible() ? u"shown" : u"hidden", window.isExposed() ? u"exposed" : u"not exposed");
        QTest::qFail(qPrintable(message), __FILE__, __LINE__);
    }
    return ok;
}

/** Keeps the window system's time stamp of the next key pressed in @p window. */
class StampOfFirstKey : public QObject
{
public:
    StampOfFirstKey(QQuickWindow &window, ulong &stamp)
        : m_window(window)
        , m_stamp(stamp)
    {
        m_window.installEventFilter(this);
    }
    ~StampOfFirstKey() override { m_window.removeEventFilter(this); }

    bool eventFilter(QObject *, QEvent *event) override
    {
        // Only the first key press is kept; later ones leave the stamp alone, and returning false
        // lets every event through.
        if (event->type() == QEvent::KeyPress && m_stamp == 0)
            m_stamp = static_cast<QKeyEvent *>(event)->timestamp();
        return false;
    }

private:
    QQuickWindow &m_window;
    ulong &m_stamp;
};

QString nameOf(const QQuickItem *item)
{
    const QString name = item->objectName();
    // Unnamed items are named by their class in failure messages.
    return name.isEmpty() ? QString::fromLatin1(item->metaObject()->className()) : name;
}

} // namespace

std::optional<QPoint> drawnCentreOf(QQuickWindow &window, const QQuickItem *item)
{
    if (!item) {
        QTest::qFail("no item to press", __FILE__, __LINE__);
        return std::nullopt;
    }
    if (!frameDrawn(window))
        return std::nullopt;
    QString missing;
    if (item->window() != &window)
        missing = QStringLiteral("is not in this window");
    else if (!item->isVisible())
        missing = QStringLiteral("is not visible");
    else if (item->width() <= 0 || item->height() <= 0)
        missing = QStringLiteral("has no size");
    // The centre is computed even when something is missing, but it is checked against the window
    // only when nothing else failed, so the first reason is the one reported.
    const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    if (missing.isEmpty() && !QRect(QPoint(0, 0), window.size()).contains(centre))
        missing = QStringLiteral("lies outside the window, at %1,%2").arg(centre.x()).arg(centre.y());
    if (!missing.isEmpty()) {
        const QString message = QStringLiteral("%1 %2 in the drawn frame").arg(nameOf(item), missing);
        QTest::qFail(qPrintable(message), __FILE__, __LINE__);
        return std::nullopt;
    }
    return centre;
}

bool click(QQuickWindow &window, const QQuickItem *item, Qt::KeyboardModifiers modifiers)
{
    const std::optional<QPoint> at = drawnCentreOf(window, item);
    if (at)
        QTest::mouseClick(&window, Qt::LeftButton, modifiers, *at);
    return at.has_value();
}

bool clickAt(QQuickWindow &window, QPoint at, Qt::MouseButton button)
{
    if (!frameDrawn(window))
        return false;
    QTest::mouseClick(&window, button, Qt::NoModifier, at);
    return true;
}

bool typeKeys(QQuickWindow &window, const QString &text)
{
    if (!frameDrawn(window))
        return false;
    for (const QChar c : text)
        QTest::keyClick(&window, c.toLatin1());
    return true;
}

bool scanKeys(QQuickWindow &window, const QString &code)
{
    if (!frameDrawn(window))
        return false;
    // The scanner's keys are 2 ms apart on the window system's clock, however late a busy machine
    // hands them on. The first key goes in as any test key and gives that clock's reading; the
    // rest carry their stamps from it.
    constexpr ulong gapMs = 2;
    ulong first = 0;
    // The filter is in place before the first key, so that key's window-system time lands in
    // first.
    StampOfFirstKey stamp(window, first);
    // An empty code sends only Enter, through the ordinary test path.
    if (code.isEmpty()) {
        QTest::keyClick(&window, Qt::Key_Return);
        return true;
    }
    QTest::keyClick(&window, code.front().toLatin1());
    QElapsedTimer sinceFirst;
    sinceFirst.start();
    ulong at = first;
    // Each sent key is 2 ms after the one before; with first at 1000 and code "AB", B is stamped
    // 1002 and Enter 1004, and the wait below runs past 4 ms.
    const auto send = [&](Qt::Key key, const QString &text) {
        at += gapMs;
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, key, Qt::NoModifier, text);
            event.setTimestamp(at);
            // sendEvent delivers at once, so press and release arrive in order before the next
            // key.
            QCoreApplication::sendEvent(&window, &event);
        }
    };
    for (const QChar c : code.mid(1))
        send(QTest::asciiToKey(c.toLatin1()), QString(c));
    send(Qt::Key_Return, QStringLiteral("\r"));
    // A key sent after this one is stamped later, as it would be on a real machine.
    while (sinceFirst.elapsed() <= qint64(at - first))
        QThread::usleep(200);
    return true;
}

bool hover(QQuickWindow &window, const QQuickItem *item)
{
    const std::optional<QPoint> at = drawnCentreOf(window, item);
    if (at)
        QTest::mouseMove(&window, *at);
    return at.has_value();
}

bool turnWheel(QQuickWindow &window, const QQuickItem *item, int notches)
{
    const std::optional<QPoint> at = drawnCentreOf(window, item);
    if (!at)
        return false;
    // The pointer is moved there first so hover state matches, and the wheel event carries both
    // the local and the global position.
    QTest::mouseMove(&window, *at);
    const QPointF global = window.mapToGlobal(QPointF(*at));
    for (int i = 0; i < std::abs(notches); ++i) {
        // 120 is one notch of angle delta in eighths of a degree; the sign of notches picks the
        // direction, and zero sends nothing.
        QWheelEvent event(QPointF(*at), global, QPoint(), QPoint(0, notches > 0 ? 120 : -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&window, &event);
    }
    return true;
}

bool pressKey(QQuickWindow &window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    if (!frameDrawn(window))
        return false;
    QTest::keyClick(&window, key, modifiers);
    return true;
}

bool holdsFocus(const QQuickItem *item, const QQuickWindow &window)
{
    // Walks up from the active focus item, so focus on any descendant of item counts.
    for (const QQuickItem *p = window.activeFocusItem(); p; p = p->parentItem()) {
        if (p == item)
            return true;
    }
    return false;
}

bool tabTo(QQuickWindow &window, const QQuickItem *item, int presses)
{
    // Stops as soon as the item holds focus, so nothing is pressed when it already does; a press
    // that finds no frame ends the loop early.
    for (int i = 0; i < presses && !holdsFocus(item, window); ++i) {
        if (!pressKey(window, Qt::Key_Tab))
            return false;
    }
    return holdsFocus(item, window);
}

} // namespace quelmar
