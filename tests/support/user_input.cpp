#include "user_input.h"

#include "frames.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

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

QString nameOf(const QQuickItem *item)
{
    const QString name = item->objectName();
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

bool clickAt(QQuickWindow &window, QPoint at)
{
    if (!frameDrawn(window))
        return false;
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, at);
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
    if (!typeKeys(window, code))
        return false;
    QTest::keyClick(&window, Qt::Key_Return);
    return true;
}

bool pressKey(QQuickWindow &window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    if (!frameDrawn(window))
        return false;
    QTest::keyClick(&window, key, modifiers);
    return true;
}

} // namespace quelmar
