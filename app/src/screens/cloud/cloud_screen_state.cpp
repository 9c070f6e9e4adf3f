#include "cloud_screen_state.h"

#include "module/module.h"
#include "providers/app_state.h"

#include <exception>

namespace quelmar {

CloudCredentials CloudCredentials::of(const AppState &state)
{
    CloudCredentials creds;
    if (state.registerCompany())
        creds.email = state.registerCompany()->email.value_or(QString());
    if (state.userLogin())
        creds.apiKey = state.userLogin()->apiKey.value_or(QString());
    if (state.warehouse())
        creds.warehouseCode = state.warehouse()->whouseCode.value_or(QString());
    return creds;
}

QString CloudScreenState::failureText(const std::exception_ptr &failure, const QString &fallback) const
{
    QString text;
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &e) {
        text = Module::ExtractErrorMessage(QString::fromUtf8(e.what()));
    } catch (...) {
    }
    return text.isEmpty() ? fallback : text;
}

} // namespace quelmar
