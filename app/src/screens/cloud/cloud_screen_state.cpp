/*
 * Turns a failure into its alert text and shows it in the red warning alert. A ShownFailure gives
 * its own text; any other failure goes to cloudFailureText with the fallback.
 * CloudCheckScreenState passes that text through Module::ExtractErrorMessage and uses its own
 * fallback when nothing is left. CloudSignIn::of reads the current user and warehouse once.
 */
#include "cloud_screen_state.h"

#include "app/app_context.h"
#include "app/dialogs.h"
#include "network/services/cloud_failure_text.h"
#include "network/services/network_service.h"
#include "providers/app_state.h"
#include "text/module.h"
#include "theme/app_tokens.h"

#include <exception>

namespace quelmar {

namespace {

// A failure the page found itself says what it says; any other is a failure of a cloud call.
QString pageFailureText(const std::exception_ptr &failure, const QString &fallback)
{
    try {
        // Rethrowing is how the failure's type is tested. Anything that is not a ShownFailure is
        // swallowed here and handled below.
        std::rethrow_exception(failure);
    } catch (const ShownFailure &e) {
        return e.text();
    } catch (...) {
    }
    return cloudFailureText(failure, fallback);
}

} // namespace

CloudSignIn CloudSignIn::of(const AppContext &context)
{
    const AppState &state = context.state();
    CloudSignIn signIn;
    // No user leaves isAdmin false; no warehouse, or a missing code or name, leaves an empty
    // string.
    if (const auto &user = state.userLogin())
        signIn.isAdmin = user->isAdmin();
    if (const auto &warehouse = state.warehouse()) {
        signIn.warehouseCode = warehouse->whouseCode.value_or(QString());
        signIn.warehouseName = warehouse->whouseName.value_or(QString());
    }
    return signIn;
}

CallFailure cloudFailureOf(ApiOp op, QString title)
{
    // The operation's own text becomes the fallback for a failure that carries no text.
    return CallFailure{NetworkService::failureTextOf(op), std::move(title)};
}

QCoro::Task<> cloudFailureAlert(AppContext &context, QString message, QString title)
{
    AlertRequest request{QColor::fromRgba(AppTokens::danger), QStringLiteral("warning"), message, title};
    co_await context.dialogs().alert(request);
}

QString CloudScreenState::failureText(const std::exception_ptr &failure, const QString &fallback) const
{
    return pageFailureText(failure, fallback);
}

QCoro::Task<> CloudScreenState::showFailure(QString message, QString title)
{
    co_await cloudFailureAlert(context(), std::move(message), std::move(title));
}

QString CloudCheckScreenState::failureText(const std::exception_ptr &failure, const QString &fallback) const
{
    // The empty fallback lets an empty result be told apart and replaced by this page's fallback.
    const QString text = Module::ExtractErrorMessage(pageFailureText(failure, QString()));
    return text.isEmpty() ? fallback : text;
}

} // namespace quelmar
