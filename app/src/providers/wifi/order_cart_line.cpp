/*
 * Chooses a line's unit price from the customer's price level.
 */
#include "order_cart_line.h"

namespace quelmar {

double OrderCartLine::priceFor(const std::optional<WifiCustomerModel> &customer) const
{
    const qint64 level = customer ? customer->priceSeq.value_or(0) : 0;
    double price = priceUnit;
    switch (level) {
    case 1: price = extraPrice1; break;
    case 2: price = extraPrice2; break;
    case 3: price = extraPrice3; break;
    case 4: price = extraPrice4; break;
    default: break;
    }
    // For example, level 2 with extraPrice2 at 0 falls back to priceUnit.
    return price > 0 ? price : priceUnit;
}

} // namespace quelmar
