/*
 * Each request is appended to `shown`. answer() then tells the navigator an overlay opened, emits
 * opened(), and either waits for release() or yields one loop turn before reporting the close.
 * Alerts always pass true through answer(); confirmations take the next scripted answer.
 */
#include "scripted_dialogs.h"

#include "app/navigator.h"

#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotimer.h>

#include <chrono>

namespace quelmar {

ScriptedDialogs::ScriptedDialogs(Navigator *navigator, QObject *parent)
    : Dialogs(parent), m_navigator(navigator)
{
}

QCoro::Task<> ScriptedDialogs::alert(AlertRequest request)
{
    shown.append({QStringLiteral("alert"), request.color, request.icon, request.title, request.message});
    co_await answer(true);
}

QCoro::Task<bool> ScriptedDialogs::confirm(ConfirmRequest request)
{
    shown.append({QStringLiteral("confirm"), request.color, request.icon, QStringLiteral("ยืนยัน"), request.message});
    // Answers are taken from the front, and an empty script means no.
    const bool scripted = answers.isEmpty() ? false : answers.takeFirst();
    const bool result = co_await answer(scripted);
    co_return result;
}

void ScriptedDialogs::snackBar(const QString &message, int durationMs)
{
    // Snack bars are recorded only, with no wait; the duration is stored as text in the title
    // field.
    shown.append({QStringLiteral("snackBar"), {}, {}, QString::number(durationMs), message});
}

QCoro::Task<bool> ScriptedDialogs::answer(bool scripted)
{
    if (m_navigator)
        m_navigator->overlayOpened();
    Q_EMIT opened();
    bool result = scripted;
    // holdOpen covers a single dialog, so it is cleared as soon as that dialog takes it.
    if (holdOpen) {
        holdOpen = false;
        m_holding = true;
        // A held dialog returns the argument given to release(), not the scripted answer.
        result = co_await qCoro(this, &ScriptedDialogs::released);
    } else {
        // Dialogs close asynchronously in the app too.
        ++m_closing;
        // Using a counter rather than a flag keeps isClosing() true until every overlapping dialog
        // has yielded.
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
        --m_closing;
    }
    if (m_navigator)
        m_navigator->overlayClosed();
    co_return result;
}

void ScriptedDialogs::release(bool answer)
{
    // A release() with no held dialog does nothing, so released() is never emitted without a
    // dialog waiting for it.
    if (!m_holding)
        return;
    m_holding = false;
    Q_EMIT released(answer);
}

} // namespace quelmar
