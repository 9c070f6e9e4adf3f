#include "qt_keep_awake.h"

#include "platform/platform_exception.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include <qcoro/qcorosignal.h>

#include <memory>

namespace quelmar {

namespace {

const QString screenSaverService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString screenSaverPath = QStringLiteral("/org/freedesktop/ScreenSaver");

PlatformException unsupported(const QString &why)
{
    return PlatformException(QStringLiteral("unsupported"), QStringLiteral("keeping the display awake is not supported"),
                             why);
}

} // namespace

QCoro::Task<> QtKeepAwake::setKeepAwake(bool on)
{
    m_wanted = on;
    if (m_switching)
        co_return; // the call under way looks at the wish again when it ends
    m_switching = true;
    std::exception_ptr failure;
    while (m_wanted != m_cookie.has_value()) {
        const bool next = m_wanted;
        try {
            co_await _apply(next);
        } catch (...) {
            failure = std::current_exception();
            break;
        }
    }
    m_switching = false;
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<> QtKeepAwake::_apply(bool on)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        throw unsupported(QStringLiteral("no session bus"));
    QDBusMessage call = QDBusMessage::createMethodCall(screenSaverService, screenSaverPath, screenSaverService,
                                                       on ? QStringLiteral("Inhibit") : QStringLiteral("UnInhibit"));
    if (on)
        call << QCoreApplication::applicationName() << QStringLiteral("customer display is open");
    else
        call << *m_cookie;
    auto watcher = std::make_unique<QDBusPendingCallWatcher>(bus.asyncCall(call));
    co_await qCoro(watcher.get(), &QDBusPendingCallWatcher::finished);
    if (watcher->isError()) {
        const QString why = watcher->error().message();
        if (!on)
            m_cookie.reset(); // the session dropped it already, or never will
        throw unsupported(why);
    }
    if (on) {
        QDBusPendingReply<uint> reply = *watcher;
        m_cookie = reply.value();
    } else {
        m_cookie.reset();
    }
}

} // namespace quelmar
