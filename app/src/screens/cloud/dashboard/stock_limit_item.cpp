#include "stock_limit_item.h"

namespace quelmar {

StockLimitItem::StockLimitItem(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    // Painted whole on the lists' white card: no blending with what lies below.
    setFillColor(Qt::white);
    setOpaquePainting(true);
    // The picture has the item's own pixels: where a list lies at half a pixel, a sampled copy
    // would blur every text.
    setSmooth(false);
}

} // namespace quelmar
