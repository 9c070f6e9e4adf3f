#pragma once

#include "models/api_user_model.h"
#include "screens/cloud/cloud_screen_state.h"

#include <QDateTime>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <optional>

namespace quelmar {

class AppContext;
class LoginAttempts;

/**
 * @brief The cloud sign-in. Three refusals in a row lock the form for 20 minutes; the count
 * and the end of the lock are the run's (LoginAttempts) and are stored, so a restart keeps them.
 * Without a stored company record the form also asks for the company e-mail and stores it with
 * the first sign-in.
 */
class LoginScreenState : public CloudCheckScreenState
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString userCode READ userCode WRITE setUserCode NOTIFY userCodeChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)
    Q_PROPERTY(QString companyEmail READ companyEmail WRITE setCompanyEmail NOTIFY companyEmailChanged)
    Q_PROPERTY(bool asksCompanyEmail READ asksCompanyEmail NOTIFY companyChanged)
    Q_PROPERTY(QString companyName READ companyName NOTIFY companyChanged)
    Q_PROPERTY(QString storedCompanyEmail READ storedCompanyEmail NOTIFY companyChanged)
    Q_PROPERTY(int failedAttempts READ failedAttempts NOTIFY lockChanged)

public:
    static constexpr int maxAttempts = 3;

    static inline const QString noCompanyEmailMessage = QStringLiteral("กรุณาป้อนอีเมลบริษัท");
    static inline const QString noUserMessage = QStringLiteral("กรุณาป้อนผู้ใช้งาน");
    static inline const QString noPasswordMessage = QStringLiteral("กรุณาป้อนรหัสผ่าน");
    static inline const QString lockedMessage = QStringLiteral("ป้อนข้อมูลผิด 3 ครั้ง โปรดลองอีกครั้งใน 20 นาที");

    using CloudCheckScreenState::CloudCheckScreenState;

    const QString &userCode() const { return m_userCode; }
    void setUserCode(const QString &text);
    const QString &password() const { return m_password; }
    void setPassword(const QString &text);
    const QString &companyEmail() const { return m_companyEmail; }
    void setCompanyEmail(const QString &text);

    bool asksCompanyEmail() const;
    QString companyName() const;
    QString storedCompanyEmail() const;
    int failedAttempts() const;
    std::optional<QDateTime> lockTime() const;

    /** "โปรดลองอีกครั้งใน N นาที": the time left cut to whole minutes (0 in the lock's last minute). */
    static QString lockMessageFor(qint64 msecondsLeft);

    Q_INVOKABLE void login() { checkLogin(); }

    /** The run's count and lock, read from the store the first time in the run. */
    QCoro::Task<> loadState();
    QCoro::Task<> checkLogin();

Q_SIGNALS:
    void userCodeChanged();
    void passwordChanged();
    void companyEmailChanged();
    void companyChanged();
    void lockChanged();
    void focusCompanyEmailRequested();
    void focusUserCodeRequested();
    void focusPasswordRequested();

protected:
    void opened() override;

private:
    /** A sign-in's result: the user on success, else the cloud API's refusal. */
    struct Outcome {
        std::optional<ApiUserModel> user;
        QString refusal;
    };
    static QCoro::Task<Outcome> _signIn(AppContext &context, QString email, QString userCode, QString password,
                                        bool storeCompany);
    QCoro::Task<> alert(QString message, QString title);
    LoginAttempts &attempts() const;

    QString m_userCode;
    QString m_password;
    QString m_companyEmail;
};

} // namespace quelmar
