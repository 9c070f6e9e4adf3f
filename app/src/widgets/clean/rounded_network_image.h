/*
 * Declares a QML paintable item whose address, corner radius and fill mode are writable
 * properties. Status and sourceSize are read-only and both notify through statusChanged, since the
 * image size changes only when a load ends. The private load coroutine and m_generation together
 * discard answers to superseded addresses.
 */
#pragma once

#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

namespace quelmar {

/**
 * @brief A picture from the run's image cache, painted with rounded corners.
 *
 * Rounded clipping is painted rather than masked so it draws on every scene graph
 * backend, the software one included.
 */
class RoundedNetworkImage : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString address READ address WRITE setAddress NOTIFY addressChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(FillMode fillMode READ fillMode WRITE setFillMode NOTIFY fillModeChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(QSize sourceSize READ sourceSize NOTIFY statusChanged)

public:
    enum class FillMode { Cover, Fit };
    Q_ENUM(FillMode)
    enum class Status { Null, Loading, Ready, Error };
    Q_ENUM(Status)

    explicit RoundedNetworkImage(QQuickItem *parent = nullptr);

    QString address() const { return m_address; }
    void setAddress(const QString &address);
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    FillMode fillMode() const { return m_fillMode; }
    void setFillMode(FillMode mode);
    Status status() const { return m_status; }
    // Empty until a load succeeds, because load clears the image first.
    QSize sourceSize() const { return m_image.size(); }

    void paint(QPainter *painter) override;
    void componentComplete() override;

Q_SIGNALS:
    void addressChanged();
    void radiusChanged();
    void fillModeChanged();
    void statusChanged();

private:
    // Takes the address by value so the coroutine keeps its own copy across its co_await.
    QCoro::Task<> load(QString address);
    void setStatus(Status status);

    QString m_address;
    qreal m_radius = 0;
    FillMode m_fillMode = FillMode::Cover;
    Status m_status = Status::Null;
    QImage m_image;
    // Raised by every load; a finished load keeps its image only while its own number is still the
    // latest.
    quint64 m_generation = 0;
};

} // namespace quelmar
