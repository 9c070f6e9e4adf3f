/*
 * Storing a sign-out is awaited here: a std::exception from the removal is logged, and if the run
 * still exists the worker is told with the warning alert.
 */
#include "sign_out_store.h"

#include "app/app_context.h"
#include "app/dialogs.h"
#include "theme/app_tokens.h"

#include <QDebug>
#include <QPointer>

#include <exception>

namespace quelmar {

QCoro::Task<> storeFailureAlert(AppContext &context, QString message)
{
    AlertRequest request{QColor::fromRgba(AppTokens::danger), QStringLiteral("warning"), std::move(message),
                         QStringLiteral("แจ้งเตือน!")};
    co_await context.dialogs().alert(std::move(request));
}

QCoro::Task<> storeSignOut(AppContext &context, QCoro::Task<> removal)
{
    // The removal is awaited, and the context may be destroyed meanwhile; the QPointer shows
    // whether an alert can still be shown.
    QPointer run(&context);
    bool stored = true;
    try {
        co_await std::move(removal);
    } catch (const std::exception &e) {
        qWarning() << "the sign-out could not be stored:" << e.what();
        stored = false;
    }
    if (stored || !run)
        co_return;
    co_await storeFailureAlert(*run, signOutNotSavedMessage);
}

} // namespace quelmar
