#pragma once

#include "app/screen_state.h"

#include <QString>

namespace quelmar {

class AppContext;

/** @brief What every cloud call carries: the company's e-mail, the user's API key, the warehouse. */
struct CloudSignIn {
    QString email;
    QString apiKey;
    QString warehouseCode;
    QString warehouseName;
    bool isAdmin = false;

    /** The records of the run as they are now (read, not watched); empty texts where a record is missing. */
    static CloudSignIn of(const AppContext &context);
};

/**
 * @brief Base of the states of the cloud shell's pages (stock, item check, histories): a failure
 * shows its own text form ("Exception: " and the cloud's message for a refusal) in the alert
 * "ผิดพลาด!" with a warning icon in red.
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

/** The alert of the cloud pages: warning icon and button in the theme's error colour. */
QCoro::Task<> cloudFailureAlert(AppContext &context, QString message, QString title);

/** A failure's text form: its own what(); @p fallback for a failure without one. */
QString cloudFailureText(const std::exception_ptr &failure, const QString &fallback);

} // namespace quelmar
