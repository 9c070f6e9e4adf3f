#include "stock_limit_item.h"

namespace quelmar {

StockLimitItem::StockLimitItem(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    // Painted whole on the lists' white card: no blending with what lies below.
    setFillColor(Qt::white);
    setOpaquePainting(true);
}

} // namespace quelmar
