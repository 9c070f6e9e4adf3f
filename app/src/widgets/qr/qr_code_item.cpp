/*
 * Paints a QR symbol for a text. setText encodes the text once into a module matrix, and paint
 * draws the set modules as black squares over a white square centred in the item.
 */
#include "qr_code_item.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace quelmar {

QrCodeItem::QrCodeItem(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    // Modules are drawn as whole-pixel squares, so smoothing would only blur their edges.
    setAntialiasing(false);
}

void QrCodeItem::setText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    m_matrix = QrCodeMatrix::encode(text);
    Q_EMIT textChanged();
    update();
}

void QrCodeItem::setMargin(qreal margin)
{
    if (qFuzzyCompare(m_margin, margin))
        return;
    m_margin = margin;
    Q_EMIT marginChanged();
    update();
}

void QrCodeItem::paint(QPainter *painter)
{
    const qreal side = std::min(width(), height());
    if (side <= 0)
        return;
    const QRectF square((width() - side) / 2, (height() - side) / 2, side, side);
    painter->fillRect(square, Qt::white);
    // An empty text or a failed encoding still shows a blank white square.
    if (m_matrix.isEmpty())
        return;
    // Whole pixels a module keep the edges sharp; what is left widens the margin evenly.
    const qreal room = side - 2 * m_margin;
    // Example: side 200 and margin 10 leave 180; a 25-module symbol gets floor(7.2) = 7 pixels a
    // module, 175 drawn, and starts at round(12.5) = 13. With too little room the module stays 1
    // pixel.
    const qreal module = std::max<qreal>(1, std::floor(room / m_matrix.size));
    const qreal drawn = module * m_matrix.size;
    const qreal left = std::round(square.left() + (side - drawn) / 2);
    const qreal top = std::round(square.top() + (side - drawn) / 2);
    painter->setPen(Qt::NoPen);
    painter->setBrush(Qt::black);
    for (int y = 0; y < m_matrix.size; ++y) {
        for (int x = 0; x < m_matrix.size; ++x) {
            if (m_matrix.isDark(x, y))
                painter->drawRect(QRectF(left + x * module, top + y * module, module, module));
        }
    }
}

} // namespace quelmar
