#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

namespace quelmar {

/** @brief Receives, while it lives, the URLs the desktop services open for one scheme. */
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    explicit UrlCatcher(const QString &scheme);
    ~UrlCatcher() override;

    QList<QUrl> caught;

public Q_SLOTS:
    void handle(const QUrl &url) { caught.append(url); }

private:
    QString m_scheme;
};

} // namespace quelmar
