/*
 * Shows the shared dialogs as QML components created over a host item and awaits their answers
 * through a DialogResult channel object. alert and confirm fill the view's initial properties and
 * hand them to show. show creates the view, counts it as an overlay on the navigator, opens it and
 * waits for the channel's finished signal. attachView must run first: without a host that has an
 * engine, nothing shows and every call answers no. A navigator request to close the overlays
 * closes each dialog still open.
 */
#include "qml_dialogs.h"

#include "app/navigator.h"
#include "app/page_locator.h"
#include "app/shown_text.h"

#include <QDebug>
#include <QQmlComponent>
#include <QQmlEngine>
#include <qcoro/qcorosignal.h>

namespace quelmar {

void DialogResult::finish(bool answer)
{
    // Only the first answer counts, since the dialog's own answer and the destroyed fallback may
    // both arrive.
    if (m_done)
        return;
    m_done = true;
    Q_EMIT finished(answer);
}

QmlDialogs::QmlDialogs(Navigator &navigator, QObject *parent)
    : Dialogs(parent), m_navigator(navigator)
{
    connect(&navigator, &Navigator::closeOverlaysRequested, this, &QmlDialogs::closeAll);
}

void QmlDialogs::attachView(QQuickItem *host)
{
    m_host = host;
}

QCoro::Task<> QmlDialogs::alert(AlertRequest request)
{
    QVariantMap props;
    props[QStringLiteral("accent")] = request.color;
    props[QStringLiteral("iconName")] = request.icon;
    // A peer's failure text, cut to what the dialog shows.
    props[QStringLiteral("message")] = ShownText::of(request.message);
    props[QStringLiteral("heading")] = ShownText::of(request.title);
    co_await show(QStringLiteral("CustomAlertDialog"), props);
}

QCoro::Task<bool> QmlDialogs::confirm(ConfirmRequest request)
{
    QVariantMap props;
    props[QStringLiteral("accent")] = request.color;
    props[QStringLiteral("iconName")] = request.icon;
    props[QStringLiteral("message")] = ShownText::of(request.message);
    const bool yes = co_await show(QStringLiteral("CustomConfirmDialog"), props);
    co_return yes;
}

void QmlDialogs::snackBar(const QString &message, int durationMs)
{
    // The root view hosts the one snack bar, above every page.
    if (m_host)
        QMetaObject::invokeMethod(m_host, "showSnackBar", Q_ARG(QVariant, ShownText::of(message)),
                                  Q_ARG(QVariant, durationMs));
}

QCoro::Task<bool> QmlDialogs::show(QString view, QVariantMap props)
{
    QQmlEngine *engine = m_host ? qmlEngine(m_host) : nullptr;
    if (!engine) {
        qWarning() << "dialogs have no view to show" << view << "on";
        co_return false;
    }
    auto *result = new DialogResult(this);
    // The view answers through this object, which it receives as its channel property.
    props[QStringLiteral("channel")] = QVariant::fromValue(static_cast<QObject *>(result));
    props[QStringLiteral("parent")] = QVariant::fromValue(m_host.data());

    QQmlComponent component(engine, PageLocator::urlOf(view));
    if (component.isError()) {
        qWarning() << component.errors();
        result->deleteLater();
        co_return false;
    }
    QObject *dialog = component.createWithInitialProperties(props, qmlContext(m_host));
    if (!dialog) {
        qWarning() << component.errors();
        result->deleteLater();
        co_return false;
    }
    // A dialog destroyed without an answer answers no.
    connect(dialog, &QObject::destroyed, result, [result] { result->finish(false); });
    m_open.append(dialog);
    m_navigator.overlayOpened();
    QMetaObject::invokeMethod(dialog, "open");

    // A dialog that answered while opening has already finished, and awaiting the signal then
    // would wait for one already sent.
    bool answer = false;
    if (!result->isDone())
        answer = co_await qCoro(result, &DialogResult::finished);
    // Runs once the answer is in, however it came, so the overlay count drops back.
    m_navigator.overlayClosed();
    m_open.removeAll(dialog);
    if (dialog)
        dialog->deleteLater();
    result->deleteLater();
    co_return answer;
}

void QmlDialogs::closeAll()
{
    // A copy is iterated, since closing a dialog may change m_open while the loop runs.
    const auto open = m_open;
    for (const auto &dialog : open) {
        if (dialog)
            QMetaObject::invokeMethod(dialog, "close");
    }
}

QList<QObject *> QmlDialogs::openDialogs() const
{
    QList<QObject *> out;
    // Entries whose dialog is gone are skipped.
    for (const auto &d : m_open)
        if (d)
            out.append(d);
    return out;
}

} // namespace quelmar
