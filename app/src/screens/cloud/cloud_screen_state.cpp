#include "cloud_screen_state.h"

#include "app/app_context.h"
#include "app/dialogs.h"
#include "module/module.h"
#include "providers/app_state.h"
#include "theme/app_tokens.h"

#include <exception>

namespace quelmar {

CloudSignIn CloudSignIn::of(const AppContext &context)
{
    const AppState &state = context.state();
    CloudSignIn signIn;
    if (const auto &company = state.registerCompany())
        signIn.email = company->email.value_or(QString());
    if (const auto &user = state.userLogin()) {
        signIn.apiKey = user->apiKey.value_or(QString());
        signIn.isAdmin = user->isAdmin();
    }
    if (const auto &warehouse = state.warehouse()) {
        signIn.warehouseCode = warehouse->whouseCode.value_or(QString());
        signIn.warehouseName = warehouse->whouseName.value_or(QString());
    }
    return signIn;
}

QString cloudFailureText(const std::exception_ptr &failure, const QString &fallback)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &e) {
        const QString text = QString::fromUtf8(e.what());
        return text.isEmpty() ? fallback : text;
    } catch (...) {
        return fallback;
    }
}

QCoro::Task<> cloudFailureAlert(AppContext &context, QString message, QString title)
{
    AlertRequest request{QColor::fromRgba(AppTokens::danger), QStringLiteral("warning"), message, title};
    co_await context.dialogs().alert(request);
}

QString CloudScreenState::failureText(const std::exception_ptr &failure, const QString &fallback) const
{
    return cloudFailureText(failure, fallback);
}

QCoro::Task<> CloudScreenState::showFailure(QString message, QString title)
{
    co_await cloudFailureAlert(context(), std::move(message), std::move(title));
}

QString CloudCheckScreenState::failureText(const std::exception_ptr &failure, const QString &fallback) const
{
    const QString text = Module::ExtractErrorMessage(cloudFailureText(failure, QString()));
    return text.isEmpty() ? fallback : text;
}

} // namespace quelmar
