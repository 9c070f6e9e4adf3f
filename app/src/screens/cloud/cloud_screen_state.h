#pragma once

#include "app/screen_state.h"
#include "network/services/api_operation.h"

#include <QString>

namespace quelmar {

class AppContext;

/**
 * @brief The warehouse and the user's rights that a cloud page works with. The company e-mail
 * and the API key are not here: the cloud client holds them and signs every call.
 */
struct CloudSignIn {
    QString warehouseCode;
    QString warehouseName;
    bool isAdmin = false;

    /** The records of the run as they are now (read, not watched); empty texts where a record is missing. */
    static CloudSignIn of(const AppContext &context);
};

/**
 * @brief Base of the states of the cloud shell's pages (stock, item check, histories): a failure
 * shows its own text form ("Exception: " and the cloud's message for a refusal, a Thai text for
 * any other failure of a call) in the alert "ผิดพลาด!" with a warning icon in red.
 */
class CloudScreenState : public ScreenState
{
    Q_OBJECT

public:
    using ScreenState::ScreenState;

    static inline const QString failureTitle = QStringLiteral("ผิดพลาด!");

protected:
    QString failureText(const std::exception_ptr &failure, const QString &fallback) const override;
    QCoro::Task<> showFailure(QString message, QString title) override;
};

/**
 * @brief Base of the sign-in, warehouse, shell and dashboard states: a failure shows in the
 * check alert, its text with the leading "Exception:" taken off (the cloud API's message).
 */
class CloudCheckScreenState : public ScreenState
{
    Q_OBJECT

public:
    using ScreenState::ScreenState;

protected:
    QString failureText(const std::exception_ptr &failure, const QString &fallback) const override;
};

/**
 * How a cloud page reports a failed call of @p op: its alert titled @p title, with the
 * operation's own text for a failure that carries none (written once, in the operation table).
 */
CallFailure cloudFailureOf(ApiOp op, QString title = CloudScreenState::failureTitle);

/** The alert of the cloud pages: warning icon and button in the theme's error colour. */
QCoro::Task<> cloudFailureAlert(AppContext &context, QString message, QString title);

} // namespace quelmar
