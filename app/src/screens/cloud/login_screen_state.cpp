#include "login_screen_state.h"

#include "app/shown_text.h"

#include "app/app_context.h"
#include "app/navigator.h"
#include "config/config.h"
#include "network/services/network_service.h"
#include "providers/app_state.h"
#include "app/check_alert.h"
#include "screens/cloud/login_attempts.h"

#include <QPointer>

namespace quelmar {

namespace {
const QString checkTitle = QStringLiteral("ตรวจสอบ");
const QString refusedTitle = QStringLiteral("ตรวจสอบ!");
const QString lockTitle = QStringLiteral("แจ้งเตือน!");
} // namespace

void LoginScreenState::opened()
{
    connect(&context().state(), &AppState::registerCompanyChanged, this, &LoginScreenState::companyChanged);
    connect(&attempts(), &LoginAttempts::changed, this, &LoginScreenState::lockChanged);
    Q_EMIT companyChanged();
    loadState();
}

void LoginScreenState::setUserCode(const QString &text)
{
    if (m_userCode == text)
        return;
    m_userCode = text;
    Q_EMIT userCodeChanged();
}

void LoginScreenState::setPassword(const QString &text)
{
    if (m_password == text)
        return;
    m_password = text;
    Q_EMIT passwordChanged();
}

void LoginScreenState::setCompanyEmail(const QString &text)
{
    if (m_companyEmail == text)
        return;
    m_companyEmail = text;
    Q_EMIT companyEmailChanged();
}

bool LoginScreenState::asksCompanyEmail() const
{
    return hasContext() && !context().state().registerCompany();
}

QString LoginScreenState::companyName() const
{
    return hasContext() ? ShownText::of(context().state().companyName()) : QString();
}

QString LoginScreenState::storedCompanyEmail() const
{
    if (!hasContext() || !context().state().registerCompany())
        return {};
    return context().state().registerCompany()->email.value_or(QString());
}

QString LoginScreenState::lockMessageFor(qint64 msecondsLeft)
{
    const qint64 minutes = qMax<qint64>(0, msecondsLeft / 60000);
    return QStringLiteral("โปรดลองอีกครั้งใน ") + QString::number(minutes) + QStringLiteral(" นาที");
}

LoginAttempts &LoginScreenState::attempts() const
{
    return LoginAttempts::of(context());
}

int LoginScreenState::failedAttempts() const
{
    return hasContext() ? attempts().failed() : 0;
}

std::optional<QDateTime> LoginScreenState::lockTime() const
{
    return hasContext() ? attempts().lockEnd() : std::nullopt;
}

QCoro::Task<> LoginScreenState::loadState()
{
    co_await attempts().read();
}

QCoro::Task<> LoginScreenState::alert(QString message, QString title)
{
    co_await wifiCheckAlert(context(), std::move(message), std::move(title));
}

QCoro::Task<LoginScreenState::Outcome> LoginScreenState::_signIn(AppContext &context, QString email, QString userCode,
                                                                 QString password, bool storeCompany)
{
    const ApiResultModel result = co_await NetworkService(context.api()).login(email, userCode, password);
    Outcome outcome;
    if (!result.success) {
        outcome.refusal = result.message;
        co_return outcome;
    }
    const Json &data = NetworkService::dataOf(result);
    if (!data.is_object())
        throw JsonReadError("data", "an object was expected");
    ApiUserModel user = ApiUserModel::fromJson(data);
    // Stored before the next page opens: its first call reads the user and the company.
    if (storeCompany) {
        ApiCompanyModel company;
        company.email = email;
        co_await Config::setCompanyRegister(context, company);
    }
    co_await Config::setUserSignedIn(context, user);
    outcome.user = std::move(user);
    co_return outcome;
}

QCoro::Task<> LoginScreenState::checkLogin()
{
    QPointer self(this);
    // Covers the form while it lives, however the attempt ends (also by a failed read or write
    // of the stored state); a covered form starts no second attempt.
    struct Cover {
        QPointer<LoginScreenState> state;
        explicit Cover(LoginScreenState *page)
            : state(page)
        {
            state->setBusy(true);
        }
        ~Cover()
        {
            if (state)
                state->setBusy(false);
        }
    };
    if (busy())
        co_return;
    // No attempt before the stored count and lock are known: it could write 0 over a running lock.
    if (!attempts().isRead()) {
        const Cover reading(this);
        co_await loadState();
        if (!self)
            co_return;
    }

    // The lock is told without covering the form.
    const qint64 lockLeft = attempts().msecsLeft();
    if (lockLeft > 0) {
        co_await alert(lockMessageFor(lockLeft), lockTitle);
        co_return;
    }
    if (attempts().lockEnd())
        attempts().setFailed(0);

    const Cover attempt(this);
    const bool storeCompany = asksCompanyEmail();
    const QString email = storeCompany ? m_companyEmail.trimmed() : storedCompanyEmail();
    if (storeCompany && email.isEmpty()) {
        co_await alert(noCompanyEmailMessage, checkTitle);
        if (self)
            Q_EMIT focusCompanyEmailRequested();
        co_return;
    }
    if (m_userCode.isEmpty()) {
        co_await alert(noUserMessage, checkTitle);
        if (self)
            Q_EMIT focusUserCodeRequested();
        co_return;
    }
    if (m_password.isEmpty()) {
        co_await alert(noPasswordMessage, checkTitle);
        if (self)
            Q_EMIT focusPasswordRequested();
        co_return;
    }

    const QString userCode = m_userCode;
    const QString password = m_password;
    // The form stays covered under every alert of the attempt.
    CallFailure failure = cloudFailureOf(ApiOp::login, refusedTitle);
    failure.busyUnderAlert = true;
    auto outcome = co_await guarded(_signIn(context(), email, userCode, password, storeCompany), std::move(failure));
    if (!outcome)
        co_return; // shown (not counted), or the page went

    // The count and the lock hold in the run's memory at once; their store is not waited for,
    // and one that fails leaves them in force for the run.
    if (outcome->user) {
        attempts().setFailed(0);
        // The warehouse page's call goes with the sign-in the cloud client now holds.
        if (isShown())
            context().navigator().replaceAll(QStringLiteral("SelectWarehouseScreen"));
        co_return;
    }

    setBusy(true);
    const int failed = attempts().failed() + 1;
    attempts().setFailed(failed);
    const QString counted = outcome->refusal + QStringLiteral(" ") + QString::number(failed) + QStringLiteral("/3");
    co_await alert(counted, refusedTitle);
    if (!self || failed < maxAttempts)
        co_return;
    attempts().lock();
    co_await alert(lockedMessage, lockTitle);
}

} // namespace quelmar
