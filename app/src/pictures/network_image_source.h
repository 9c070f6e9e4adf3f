#pragma once

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quelmar {

/**
 * @brief Turns a picture address into an Image source served by the run's image cache,
 * installing the "netimage" provider on the engine the first time.
 */
class NetworkImageSource : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)

    Q_PROPERTY(QString address READ address WRITE setAddress NOTIFY addressChanged)
    Q_PROPERTY(QString source READ source NOTIFY sourceChanged)

public:
    explicit NetworkImageSource(QObject *parent = nullptr);

    QString address() const { return m_address; }
    void setAddress(const QString &address);
    /** Empty when there is no address or no provider. */
    QString source() const;

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void addressChanged();
    void sourceChanged();

private:
    QString m_address;
    bool m_ready = false;
};

} // namespace quelmar
