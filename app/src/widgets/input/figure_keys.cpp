/*
 * Rewrites key presses on the field that holds this object, so that the digit row and the point
 * key type their figure whatever the layout produced. componentComplete takes the QML parent as
 * the field and filters its events. figureOf decides which presses qualify, and eventFilter
 * replays each one as a press of the figure key sent to the same field.
 */
#include "figure_keys.h"

#include "core/barcode/kedmanee_layout.h"
#include "core/barcode/key_position.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace quelmar {

namespace {

bool isFigureKey(QChar c)
{
    return (c >= u'0' && c <= u'9') || c == u'.';
}

} // namespace

FigureKeys::FigureKeys(QObject *parent)
    : QObject(parent)
{
}

void FigureKeys::componentComplete()
{
    // The field it is declared in.
    m_field = qobject_cast<QQuickItem *>(parent());
    if (m_field)
        m_field->installEventFilter(this);
}

std::optional<QChar> FigureKeys::figureOf(const QKeyEvent &event)
{
    // Shortcut chords and keypad presses stay as typed.
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier | Qt::KeypadModifier))
        return std::nullopt;
    const QString typed = event.text();
    std::optional<QChar> key = KeyPosition::usCharOf(event);
    // Without a key position, a single Thai character is mapped back to its key through the
    // Kedmanee table.
    if (!key && typed.size() == 1 && KedmaneeLayout::isThai(typed.at(0)))
        key = KedmaneeLayout::usKeyOf(typed.at(0));
    // A press that already typed its figure passes through untouched.
    if (!key || !isFigureKey(*key) || typed == QString(*key))
        return std::nullopt;
    return key;
}

bool FigureKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_enabled || watched != m_field || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto &key = static_cast<QKeyEvent &>(*event);
    const std::optional<QChar> figure = figureOf(key);
    if (!figure)
        return false;
    // The same key, typing its figure: the field's own rules (its filter, its selection) apply.
    const int qtKey = *figure == u'.' ? int(Qt::Key_Period) : int(Qt::Key_0) + (figure->unicode() - u'0');
    // Shift is dropped so the field sees a plain figure press.
    QKeyEvent figureKey(QEvent::KeyPress, qtKey, key.modifiers() & ~Qt::ShiftModifier, key.nativeScanCode(),
                        key.nativeVirtualKey(), key.nativeModifiers(), QString(*figure), key.isAutoRepeat(),
                        quint16(key.count()));
    figureKey.setTimestamp(key.timestamp());
    QCoreApplication::sendEvent(watched, &figureKey);
    // The original press is consumed, and its acceptance mirrors whether the field took the
    // replayed one.
    event->setAccepted(figureKey.isAccepted());
    return true;
}

} // namespace quelmar
