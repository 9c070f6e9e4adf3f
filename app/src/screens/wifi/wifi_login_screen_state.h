#pragma once

#include "app/screen_state.h"

#include <QColor>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <optional>

namespace quelmar {

/** @brief The Wi-Fi sign-in: a status block for the stored PC address, user code and password. */
class WifiLoginScreenState : public ScreenState
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString userCode READ userCode WRITE setUserCode NOTIFY userCodeChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)
    Q_PROPERTY(QString pillIcon READ pillIcon NOTIFY pillChanged)
    Q_PROPERTY(QString pillTitle READ pillTitle NOTIFY pillChanged)
    Q_PROPERTY(QString pillSubtitle READ pillSubtitle NOTIFY pillChanged)
    Q_PROPERTY(QColor pillColor READ pillColor NOTIFY pillChanged)

public:
    using ScreenState::ScreenState;

    static inline const QString noServerMessage = QStringLiteral("กรุณาตั้งค่าการเชื่อมต่อคอมพิวเตอร์!");
    static inline const QString noUserMessage = QStringLiteral("กรุณาป้อนผู้ใช้งาน");
    static inline const QString noPasswordMessage = QStringLiteral("กรุณาป้อนรหัสผ่าน");

    /** What the status block shows. */
    enum class Pill { notConfigured, testing, connected, failed };

    const QString &userCode() const { return m_userCode; }
    void setUserCode(const QString &text);
    const QString &password() const { return m_password; }
    void setPassword(const QString &text);

    Pill pill() const;
    QString pillIcon() const;
    QString pillTitle() const;
    QString pillSubtitle() const;
    QColor pillColor() const;

    /** The status block's tap. */
    Q_INVOKABLE void tapPill();
    Q_INVOKABLE void login() { _login(); }
    Q_INVOKABLE void openUrlSetting() { _openUrlSetting(); }

    QCoro::Task<> _checkConnection();
    QCoro::Task<> _openUrlSetting();
    QCoro::Task<> _login();

Q_SIGNALS:
    void userCodeChanged();
    void passwordChanged();
    void pillChanged();
    void focusUserCodeRequested();
    void focusPasswordRequested();

protected:
    void opened() override;

private:
    QString storedAddress() const;
    /** Signs in at the PC program and stores the user; whether the settings took the sign-in. */
    QCoro::Task<bool> _signIn(QString userCode, QString password);

    QString m_userCode;
    QString m_password;
    bool m_testing = false;
    std::optional<bool> m_connected;
    int m_testRound = 0;
};

} // namespace quelmar
