/*
 * Works out the cart's totals over its lines.
 */
#include "order_cart_state.h"

#include <algorithm>

namespace quelmar {

double OrderCartState::totalQty() const
{
    double total = 0;
    for (const OrderCartLine &line : lines)
        total += line.qty;
    return total;
}

double OrderCartState::estimatedTotal() const
{
    double total = 0;
    for (const OrderCartLine &line : lines) {
        // Lines priced by quantity tiers are skipped. For example, 2 at 10 plus a tiered line of 3
        // at 5 gives 20.
        if (!line.enablePriceLevel)
            total += line.qty * line.estimatedPrice;
    }
    return total;
}

bool OrderCartState::hasPriceLevelItem() const
{
    return std::any_of(lines.begin(), lines.end(), [](const OrderCartLine &line) { return line.enablePriceLevel; });
}

} // namespace quelmar
