/*
 * Fetches a picture through the per-context image cache and paints it clipped to a rounded
 * rectangle. A changed address starts a load only once the component is complete, and
 * componentComplete starts the first load. Each load bumps a generation counter so only the newest
 * request stores its image, and status moves through Loading to Ready or Error.
 */
#include "rounded_network_image.h"

#include "app/app_context.h"
#include "pictures/network_image_cache.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <qcoro/qcorotask.h>

namespace quelmar {

RoundedNetworkImage::RoundedNetworkImage(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void RoundedNetworkImage::setAddress(const QString &address)
{
    if (address == m_address)
        return;
    m_address = address;
    Q_EMIT addressChanged();
    if (isComponentComplete())
        load(m_address);
}

void RoundedNetworkImage::setRadius(qreal radius)
{
    if (qFuzzyCompare(radius, m_radius))
        return;
    m_radius = radius;
    Q_EMIT radiusChanged();
    update();
}

void RoundedNetworkImage::setFillMode(FillMode mode)
{
    if (mode == m_fillMode)
        return;
    m_fillMode = mode;
    Q_EMIT fillModeChanged();
    update();
}

void RoundedNetworkImage::setStatus(Status status)
{
    if (status == m_status)
        return;
    m_status = status;
    Q_EMIT statusChanged();
}

void RoundedNetworkImage::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    load(m_address);
}

QCoro::Task<> RoundedNetworkImage::load(QString address)
{
    // A newer address wins over an answer that arrives late.
    const quint64 generation = ++m_generation;
    // The old picture goes at once, so a changed address never shows the previous image while the
    // new one loads.
    m_image = QImage();
    update();
    AppContext *context = AppContext::of(this);
    if (address.trimmed().isEmpty() || !context) {
        // A blank address is Null rather than Error; a missing AppContext counts as a failed load.
        setStatus(address.trimmed().isEmpty() ? Status::Null : Status::Error);
        co_return;
    }
    setStatus(Status::Loading);
    // The coroutine may resume after this item is destroyed; the QPointer is null then and the
    // check below returns before any member is touched.
    QPointer self(this);
    QImage image = co_await NetworkImageCache::of(*context).image(QUrl(address.trimmed()));
    // A stale generation means another load started meanwhile; that load owns m_image and the
    // status.
    if (!self || generation != m_generation)
        co_return;
    m_image = std::move(image);
    setStatus(m_image.isNull() ? Status::Error : Status::Ready);
    update();
}

void RoundedNetworkImage::paint(QPainter *painter)
{
    if (m_image.isNull() || width() <= 0 || height() <= 0)
        return;
    const QRectF bounds(0, 0, width(), height());
    const QSizeF imageSize = m_image.size();
    QRectF target = bounds;
    QRectF source(QPointF(0, 0), imageSize);
    if (m_fillMode == FillMode::Cover) {
        // Crop the picture to the box's proportions, keeping its centre.
        const qreal scale = std::max(bounds.width() / imageSize.width(), bounds.height() / imageSize.height());
        // Example: a 200×100 box over an 800×800 image gives scale max(0.25, 0.125) = 0.25, so the
        // source is 800×400 taken from y 200.
        const QSizeF cropped(bounds.width() / scale, bounds.height() / scale);
        source = QRectF(QPointF((imageSize.width() - cropped.width()) / 2, (imageSize.height() - cropped.height()) / 2),
                        cropped);
    } else {
        // Example: the same 200×100 box over 800×800 gives scale 0.125, a 100×100 target centred
        // at x 50.
        const qreal scale = std::min(bounds.width() / imageSize.width(), bounds.height() / imageSize.height());
        const QSizeF shown = imageSize * scale;
        target = QRectF(QPointF((bounds.width() - shown.width()) / 2, (bounds.height() - shown.height()) / 2), shown);
    }
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    // The clip follows the target, so in Fit mode the corners round the picture rather than the
    // item's box.
    clip.addRoundedRect(target, m_radius, m_radius);
    painter->setClipPath(clip);
    painter->drawImage(target, m_image, source);
}

} // namespace quelmar
