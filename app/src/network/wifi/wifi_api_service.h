#pragma once

#include <QObject>
#include <QString>

namespace quelmar {

/** @brief The LAN link to the shop's PC program: one per run, bound to the stored base address. */
class WifiApiService : public QObject
{
    Q_OBJECT

public:
    explicit WifiApiService(QObject *parent = nullptr);
    ~WifiApiService() override;

    /** Trimmed; "" when nothing is left; otherwise ending in "/". */
    static QString normalizeUrl(const QString &url);

    /** Binds the clients to the normalised address; the same address again changes nothing. */
    void setBaseUrl(const QString &url);
    const QString &baseUrl() const { return m_baseUrl; }
    /** Whether an address was ever bound (the REST clients exist). */
    bool isBound() const { return m_bound; }
    /** Counts rebinding; the same address again keeps the clients. */
    int bindCount() const { return m_bindCount; }

private:
    QString m_baseUrl;
    bool m_bound = false;
    int m_bindCount = 0;
};

} // namespace quelmar
