#include "desktop_scroll.h"

#include "theme/app_tokens.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQuickWindow>
#include <QStyleHints>
#include <QWheelEvent>

#include <algorithm>

namespace quelmar {

namespace {

bool isTextEditor(const QQuickItem *item)
{
    return item && (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit"));
}

bool isInside(const QQuickItem *item, const QQuickItem *ancestor)
{
    for (const QQuickItem *p = item; p; p = p->parentItem()) {
        if (p == ancestor)
            return true;
    }
    return false;
}

// The root of the popups: the item that holds every open dialog, drawer and menu.
const QQuickItem *overlayOf(const QQuickWindow *window)
{
    const auto children = window->contentItem()->childItems();
    const auto overlay = std::find_if(children.begin(), children.end(),
                                      [](const QQuickItem *child) { return child->inherits("QQuickOverlay"); });
    return overlay == children.end() ? nullptr : *overlay;
}

// The keyboard stops inside @p root (itself included), in the order the window's focus chain
// would take them.
void collectStops(QQuickItem *root, QList<QQuickItem *> &stops)
{
    if (!root || !root->isVisible())
        return;
    if (root->activeFocusOnTab() && root->isEnabled())
        stops << root;
    const auto children = root->childItems();
    for (QQuickItem *child : children)
        collectStops(child, stops);
}

QList<QQuickItem *> stopsIn(QQuickItem *root)
{
    QList<QQuickItem *> stops;
    collectStops(root, stops);
    return stops;
}

} // namespace

DesktopScroll::DesktopScroll(QObject *parent) : QObject(parent) {}

qreal DesktopScroll::lineHeight()
{
    return QFontMetricsF(AppTokens::font(AppTokens::body)).lineSpacing();
}

qreal DesktopScroll::notchDistance()
{
    return QGuiApplication::styleHints()->wheelScrollLines() * lineHeight();
}

void DesktopScroll::setFlickable(QQuickItem *flickable)
{
    if (m_flickable == flickable)
        return;
    if (m_flickable) {
        m_flickable->removeEventFilter(this);
        disconnect(m_flickable, nullptr, this, nullptr);
    }
    m_flickable = flickable;
    watchWindow(nullptr);
    if (m_flickable) {
        m_flickable->installEventFilter(this);
        connect(m_flickable, &QQuickItem::windowChanged, this, &DesktopScroll::watchWindow);
        connect(m_flickable, SIGNAL(movementStarted()), this, SLOT(letGoOfTheEnd()));
        watchWindow(m_flickable->window());
    }
    Q_EMIT flickableChanged();
}

void DesktopScroll::watchWindow(QQuickWindow *window)
{
    if (m_window) {
        m_window->removeEventFilter(this);
        disconnect(m_window, nullptr, this, nullptr);
    }
    m_window = window;
    m_pointerOver = false;
    if (!m_window)
        return;
    m_window->installEventFilter(this);
    connect(m_window, &QQuickWindow::activeFocusItemChanged, this, [this] {
        if (m_tabbing && m_window && m_flickable && isInside(m_window->activeFocusItem(), m_flickable))
            reveal(m_window->activeFocusItem());
    });
}

bool DesktopScroll::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_flickable)
        return false;
    if (watched == m_flickable && event->type() == QEvent::Wheel)
        return wheel(static_cast<QWheelEvent *>(event));
    if (watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // A press (on the bar, a row, a button) is the user's next move: the end is not held.
        letGoOfTheEnd();
        [[fallthrough]];
    case QEvent::MouseMove: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        m_pointerOver = m_flickable->contains(m_flickable->mapFromScene(mouse->scenePosition()));
        return false;
    }
    case QEvent::Leave:
        m_pointerOver = false;
        return false;
    case QEvent::KeyPress: {
        auto *press = static_cast<QKeyEvent *>(event);
        if (press->key() == Qt::Key_Tab || press->key() == Qt::Key_Backtab) {
            if (tabThroughRows(press))
                return true;
            // Focus the page moves itself (a field after a scan) leaves the view where it is.
            m_tabbing = true;
            QMetaObject::invokeMethod(this, [this] { m_tabbing = false; }, Qt::QueuedConnection);
            return false;
        }
        return key(press);
    }
    default:
        return false;
    }
}

qreal DesktopScroll::contentY() const
{
    return m_flickable->property("contentY").toReal();
}

qreal DesktopScroll::minY() const
{
    return m_flickable->property("originY").toReal() - m_flickable->property("topMargin").toReal();
}

qreal DesktopScroll::maxY() const
{
    const qreal end = m_flickable->property("originY").toReal() + m_flickable->property("contentHeight").toReal()
                      + m_flickable->property("bottomMargin").toReal() - m_flickable->height();
    return std::max(minY(), end);
}

bool DesktopScroll::isList() const
{
    return m_flickable->metaObject()->indexOfMethod("positionViewAtEnd()") >= 0;
}

void DesktopScroll::scrollTo(qreal y)
{
    QMetaObject::invokeMethod(m_flickable, "cancelFlick");
    m_flickable->setProperty("contentY", std::clamp(y, minY(), maxY()));
}

void DesktopScroll::holdAtEnd()
{
    scrollTo(maxY());
    if (!m_window)
        return;
    m_endFrames = 0;
    connect(m_window, &QQuickWindow::afterAnimating, this, &DesktopScroll::followEnd, Qt::UniqueConnection);
    m_window->update();
}

void DesktopScroll::followEnd()
{
    // Each frame has laid the rows out by now: the view goes to the end they make, until the end
    // stays where it is for a frame (or a few frames have passed, for a list that keeps growing).
    // The wheel, a key, a press or a drag lets go before.
    if (!m_flickable || !m_window)
        return letGoOfTheEnd();
    const qreal end = maxY();
    if (qFuzzyCompare(end + 1, contentY() + 1) || ++m_endFrames > 8)
        return letGoOfTheEnd();
    scrollTo(end);
    m_window->update();
}

void DesktopScroll::letGoOfTheEnd()
{
    if (m_window)
        disconnect(m_window, &QQuickWindow::afterAnimating, this, &DesktopScroll::followEnd);
}

bool DesktopScroll::wheel(QWheelEvent *event)
{
    // A touchpad's pixel scrolling and a zoom keep the flickable's own handling.
    const int notches = event->angleDelta().y();
    if (notches == 0 || !event->pixelDelta().isNull() || event->modifiers() & Qt::ControlModifier)
        return false;
    const qreal before = contentY();
    letGoOfTheEnd();
    scrollTo(before - notches / 120.0 * notchDistance());
    // At an end the notch goes on to a scrolling page around the list.
    event->setAccepted(!qFuzzyCompare(contentY() + 1, before + 1));
    return true;
}

bool DesktopScroll::keysAreOurs() const
{
    if (!m_flickable->isVisible() || !m_flickable->isEnabled())
        return false;
    const QQuickItem *focus = m_window->activeFocusItem();
    if (isInside(focus, m_flickable))
        return true;
    if (!m_pointerOver || isTextEditor(focus))
        return false;
    // Keys over a page that a dialog covers belong to the dialog.
    if (const QQuickItem *overlay = overlayOf(m_window)) {
        const auto popups = overlay->childItems();
        return std::none_of(popups.begin(), popups.end(), [this](const QQuickItem *popup) {
            return popup->isVisible() && !isInside(m_flickable, popup);
        });
    }
    return true;
}

void DesktopScroll::setCurrentRowAt(qreal y)
{
    const qreal x = m_flickable->width() / 2;
    for (qreal probe : {y, y - 12, y + 12}) {
        int row = -1;
        QMetaObject::invokeMethod(m_flickable, "indexAt", Q_RETURN_ARG(int, row), Q_ARG(qreal, x), Q_ARG(qreal, probe));
        if (row >= 0) {
            m_flickable->setProperty("currentIndex", row);
            return;
        }
    }
}

bool DesktopScroll::key(QKeyEvent *event)
{
    const int k = event->key();
    if (k != Qt::Key_Home && k != Qt::Key_End && k != Qt::Key_PageUp && k != Qt::Key_PageDown)
        return false;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool toAnEnd = k == Qt::Key_Home || k == Qt::Key_End;
    if ((modifiers != Qt::NoModifier && !(toAnEnd && modifiers == Qt::ControlModifier)) || !keysAreOurs())
        return false;
    const QQuickItem *focus = m_window->activeFocusItem();
    // A text field keeps Home and End for its cursor, a multi-line one its page keys too.
    if (isTextEditor(focus) && (toAnEnd || focus->inherits("QQuickTextEdit")))
        return false;
    letGoOfTheEnd();
    const bool moveRow = isList() && m_flickable->property("keyRows").toBool() && isInside(focus, m_flickable);
    const int rows = m_flickable->property("count").toInt();
    const qreal page = std::max<qreal>(m_flickable->height() - lineHeight(), lineHeight());
    switch (k) {
    case Qt::Key_Home:
        if (isList())
            QMetaObject::invokeMethod(m_flickable, "positionViewAtBeginning");
        scrollTo(minY());
        if (moveRow && rows > 0)
            m_flickable->setProperty("currentIndex", 0);
        break;
    case Qt::Key_End:
        if (isList())
            QMetaObject::invokeMethod(m_flickable, "positionViewAtEnd");
        if (moveRow && rows > 0)
            m_flickable->setProperty("currentIndex", rows - 1);
        holdAtEnd();
        break;
    case Qt::Key_PageUp:
        scrollTo(contentY() - page);
        if (moveRow)
            setCurrentRowAt(contentY() + 1);
        break;
    default:
        scrollTo(contentY() + page);
        if (moveRow)
            setCurrentRowAt(contentY() + m_flickable->height() - 1);
        break;
    }
    return true;
}

void DesktopScroll::reveal(QQuickItem *item)
{
    // The list keeps its current row in view itself.
    if (item == m_flickable || (isList() && m_flickable->property("keyRows").toBool()))
        return;
    const auto *content = m_flickable->property("contentItem").value<QQuickItem *>();
    if (!content || !isInside(item, content))
        return;
    const QRectF box = item->mapRectToItem(content, QRectF(0, 0, item->width(), item->height()));
    const qreal margin = 12;
    const qreal top = contentY();
    const qreal bottom = top + m_flickable->height();
    if (box.top() - margin < top || box.height() + 2 * margin > m_flickable->height())
        scrollTo(box.top() - margin);
    else if (box.bottom() + margin > bottom)
        scrollTo(box.bottom() + margin - m_flickable->height());
}

} // namespace quelmar

namespace quelmar {

// Segments of a list in reading order: -1 the header, 0 .. count - 1 the rows, count the footer.

QQuickItem *DesktopScroll::segmentItem(int segment)
{
    const int rows = m_flickable->property("count").toInt();
    if (segment < 0)
        return m_flickable->property("headerItem").value<QQuickItem *>();
    if (segment >= rows)
        return m_flickable->property("footerItem").value<QQuickItem *>();
    // Made, and laid out, where it stands.
    QMetaObject::invokeMethod(m_flickable, "positionViewAtIndex", Q_ARG(int, segment), Q_ARG(int, 2 /* Contain */));
    QQuickItem *row = nullptr;
    QMetaObject::invokeMethod(m_flickable, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row), Q_ARG(int, segment));
    return row;
}

int DesktopScroll::segmentOf(QQuickItem *item) const
{
    const auto *content = m_flickable->property("contentItem").value<QQuickItem *>();
    QQuickItem *top = item;
    while (top && top->parentItem() != content)
        top = top->parentItem();
    if (!top)
        return -2;
    if (top == m_flickable->property("headerItem").value<QQuickItem *>())
        return -1;
    if (top == m_flickable->property("footerItem").value<QQuickItem *>())
        return m_flickable->property("count").toInt();
    int row = -1;
    QMetaObject::invokeMethod(m_flickable, "indexAt", Q_RETURN_ARG(int, row), Q_ARG(qreal, top->x() + top->width() / 2),
                              Q_ARG(qreal, top->y() + top->height() / 2));
    return row >= 0 ? row : -2;
}

QQuickItem *DesktopScroll::stopFromSegment(int segment, bool forward)
{
    const int rows = m_flickable->property("count").toInt();
    for (int s = segment; s >= -1 && s <= rows; s += forward ? 1 : -1) {
        const QList<QQuickItem *> stops = stopsIn(segmentItem(s));
        if (!stops.isEmpty())
            return forward ? stops.first() : stops.last();
    }
    return nullptr;
}

QQuickItem *DesktopScroll::stopNextTo(QQuickItem *focus, bool forward)
{
    const int segment = segmentOf(focus);
    if (segment == -2)
        return nullptr;
    const QList<QQuickItem *> stops = stopsIn(segmentItem(segment));
    // The stop that holds the focus: the innermost one around it.
    qsizetype at = -1;
    for (qsizetype i = 0; i < stops.size(); ++i) {
        if (isInside(focus, stops[i]))
            at = i;
    }
    const qsizetype next = at < 0 ? (forward ? 0 : stops.size() - 1) : at + (forward ? 1 : -1);
    if (next >= 0 && next < stops.size())
        return stops[next];
    return stopFromSegment(segment + (forward ? 1 : -1), forward);
}

QQuickItem *DesktopScroll::outsideAfter(QQuickItem *from, bool forward) const
{
    QQuickItem *item = from;
    // Bounded: a chain that only goes round the list ends where it began.
    for (int i = 0; i < 10000; ++i) {
        item = item->nextItemInFocusChain(forward);
        if (!item || item == from)
            return nullptr;
        if (!isInside(item, m_flickable))
            return item;
    }
    return nullptr;
}

bool DesktopScroll::tabThroughRows(const QKeyEvent *event)
{
    // A list of key rows is one stop; a plain flickable lays its stops out in the chain's order.
    if (!isList() || m_flickable->property("keyRows").toBool() || !m_flickable->isVisible()
        || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    const bool forward = event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier);
    QQuickItem *focus = m_window->activeFocusItem();
    if (!focus)
        return false;
    QQuickItem *target = nullptr;
    if (isInside(focus, m_flickable)) {
        target = stopNextTo(focus, forward);
        if (!target)
            target = outsideAfter(focus, forward);
    } else {
        // Coming in from outside: at the list's first stop, or backwards at its last.
        QQuickItem *next = focus->nextItemInFocusChain(forward);
        if (!next || !isInside(next, m_flickable))
            return false;
        target = stopFromSegment(forward ? -1 : m_flickable->property("count").toInt(), forward);
        if (!target)
            target = outsideAfter(next, forward);
    }
    if (!target || target == focus)
        return false;
    target->forceActiveFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    reveal(target);
    return true;
}

} // namespace quelmar
