#pragma once

#include "app/screen_state.h"
#include "network/http_client.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

namespace quelmar {

class WifiApiService;

/**
 * @brief The PC address page: tries a typed or scanned address with a connection test and
 * stores it only when it answered.
 */
class WifiUrlSettingScreenState : public ScreenState
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString address READ address WRITE setAddress NOTIFY addressChanged)

public:
    using ScreenState::ScreenState;
    ~WifiUrlSettingScreenState() override;

    static inline const QString emptyMessage = QStringLiteral("กรุณาป้อนที่อยู่เครื่องคอมพิวเตอร์");
    static inline const QString schemeMessage = QStringLiteral("ที่อยู่ต้องขึ้นต้นด้วย http:// หรือ https://");
    static inline const QString failedMessage = QStringLiteral(
        "เชื่อมต่อเครื่องคอมพิวเตอร์ไม่ได้\nตรวจสอบว่าอยู่ในวง Wi-Fi เดียวกัน เปิดโปรแกรมบนคอมพิวเตอร์อยู่ และที่อยู่ถูกต้อง");
    static inline const QString savedMessage = QStringLiteral("เชื่อมต่อสำเร็จ");

    const QString &address() const { return m_address; }
    void setAddress(const QString &address);

    Q_INVOKABLE void saveAndTest() { _saveAndTest(); }
    Q_INVOKABLE void scanQr() { _scanQr(); }

    QCoro::Task<> _saveAndTest();
    QCoro::Task<> _scanQr();

Q_SIGNALS:
    void addressChanged();

protected:
    void opened() override;
    void closing() override;

private:
    /** Puts the link back on the address it had before a trial that was not stored. */
    void _endTrial();

    QString m_address;
    QPointer<WifiApiService> m_api;
    QString m_previousAddress;
    bool m_trialActive = false;
    QPointer<HttpCancelToken> m_probe;
};

} // namespace quelmar
