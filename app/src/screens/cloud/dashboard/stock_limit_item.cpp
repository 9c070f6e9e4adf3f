/*
 * Paints a stock-limit item into an image and shows it as one textured image node. Property
 * setters and size changes call repaint(), which marks the picture stale and asks for a frame.
 * updatePaintNode() then paints the subclass's paint() into a new image only when the picture is
 * stale or the pixel size differs.
 */
#include "stock_limit_item.h"

#include <QImage>
#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

#include <cmath>

namespace quelmar {

StockLimitItem::StockLimitItem(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

void StockLimitItem::repaint()
{
    // The flag must be set before update(), so the coming updatePaintNode() paints again.
    m_stale = true;
    update();
}

void StockLimitItem::geometryChange(const QRectF &now, const QRectF &before)
{
    QQuickItem::geometryChange(now, before);
    // Only a new size changes the picture; a move alone reuses it.
    if (now.size() != before.size())
        repaint();
}

QSGNode *StockLimitItem::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    auto *node = static_cast<QSGImageNode *>(old);
    const qreal ratio = window()->effectiveDevicePixelRatio();
    // Rounds up to whole device pixels: a width of 100.3 at ratio 1.5 gives ceil(150.45) = 151.
    const QSize pixels(int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio)));
    // Returning null drops the node while the item has no pixels.
    if (pixels.isEmpty()) {
        delete node;
        return nullptr;
    }
    if (!node) {
        node = window()->createImageNode();
        node->setOwnsTexture(true);
        // The picture has the item's own pixels: where a list lies at half a pixel, a sampled
        // copy would blur every text.
        node->setFiltering(QSGTexture::Nearest);
        // A new node has no picture yet.
        m_stale = true;
    }
    if (m_stale || !node->texture() || node->texture()->textureSize() != pixels) {
        QImage picture(pixels, QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        paint(&painter);
        painter.end();
        node->setTexture(window()->createTextureFromImage(picture)); // the node frees the one before
        node->setSourceRect(QRectF(QPointF(), pixels));
        m_stale = false;
    }
    // The node is sized from the rounded pixels, 151 / 1.5 ≈ 100.67 here, so each texel covers one
    // device pixel.
    node->setRect(QRectF(0, 0, pixels.width() / ratio, pixels.height() / ratio));
    return node;
}

} // namespace quelmar
