#include "qt_keep_awake.h"

#include "platform/platform_exception.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include <qcoro/qcorosignal.h>

#include <optional>

namespace quelmar {

namespace {

const QString screenSaverService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString screenSaverPath = QStringLiteral("/org/freedesktop/ScreenSaver");

PlatformException unsupported(const QString &why)
{
    return PlatformException(QStringLiteral("unsupported"), QStringLiteral("keeping the display awake is not supported"),
                             why);
}

/** No such service on the bus, or it is not the screen saver: "not available"; anything else is a failure. */
PlatformException failureOf(const QDBusError &error)
{
    switch (error.type()) {
    case QDBusError::ServiceUnknown:
    case QDBusError::UnknownObject:
    case QDBusError::UnknownInterface:
    case QDBusError::UnknownMethod:
    case QDBusError::Disconnected:
        return unsupported(error.message());
    default:
        return PlatformException(QStringLiteral("keep_awake_failed"), QStringLiteral("the display cannot be kept awake"),
                                 error.name() + QStringLiteral(": ") + error.message());
    }
}

QDBusMessage screenSaverCall(const QString &method)
{
    return QDBusMessage::createMethodCall(screenSaverService, screenSaverPath, screenSaverService, method);
}

QDBusMessage inhibitCall()
{
    QDBusMessage call = screenSaverCall(QStringLiteral("Inhibit"));
    call << QCoreApplication::applicationName() << QStringLiteral("customer display is open");
    return call;
}

QDBusMessage unInhibitCall(uint cookie)
{
    QDBusMessage call = screenSaverCall(QStringLiteral("UnInhibit"));
    call << cookie;
    return call;
}

} // namespace

/** The wish, the session's cookie while an inhibit is held, and the call under way. */
struct QtKeepAwake::Hold {
    bool wanted = false;
    bool switching = false;
    /** The service ended: it took in the last answer itself, the switching in flight stops. */
    bool ended = false;
    std::optional<uint> cookie;
    std::optional<QDBusPendingCall> call;
    bool callInhibits = false;

    /** Takes in the answer of the finished call: the failure, or none. */
    std::optional<PlatformException> settle()
    {
        const QDBusPendingCall finished = *call;
        call.reset();
        if (!callInhibits) {
            cookie.reset(); // given back, or the session dropped it already
            if (finished.isError())
                return failureOf(finished.error());
            return std::nullopt;
        }
        const QDBusPendingReply<uint> reply = finished; // checks the answer is a cookie
        if (reply.isError())
            return failureOf(reply.error());
        cookie = reply.value();
        return std::nullopt;
    }
};

namespace {

/** Switches until the session holds what is wished; a wish changed meanwhile is followed by this same loop. */
QCoro::Task<> follow(std::shared_ptr<QtKeepAwake::Hold> hold)
{
    if (hold->switching)
        co_return; // the call under way looks at the wish again when it ends
    hold->switching = true;
    std::optional<PlatformException> failure;
    while (!failure && hold->wanted != hold->cookie.has_value()) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) {
            failure = unsupported(QStringLiteral("no session bus"));
            break;
        }
        hold->callInhibits = hold->wanted;
        const QDBusMessage message = hold->wanted ? inhibitCall() : unInhibitCall(*hold->cookie);
        hold->call = bus.asyncCall(message, QtKeepAwake::callTimeoutMs);
        auto watcher = std::make_unique<QDBusPendingCallWatcher>(*hold->call);
        co_await qCoro(watcher.get(), &QDBusPendingCallWatcher::finished);
        if (hold->ended)
            co_return;
        failure = hold->settle();
    }
    hold->switching = false;
    if (failure)
        throw *failure;
}

} // namespace

QtKeepAwake::QtKeepAwake()
    : m_hold(std::make_shared<Hold>())
{
}

QtKeepAwake::~QtKeepAwake()
{
    // The program is ending: its event loop may be over, so the inhibit goes back with a blocking call.
    Hold &hold = *m_hold;
    hold.ended = true;
    if (hold.call) {
        hold.call->waitForFinished();
        hold.settle();
    }
    if (!hold.cookie)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected())
        bus.call(unInhibitCall(*hold.cookie), QDBus::Block, callTimeoutMs);
    hold.cookie.reset();
}

QCoro::Task<> QtKeepAwake::setKeepAwake(bool on)
{
    m_hold->wanted = on;
    return follow(m_hold);
}

} // namespace quelmar
