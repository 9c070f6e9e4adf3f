#include "stock_filter_options.h"

namespace quelmar {

bool passesStockState(double onHand, double minimum, const StockFilterOptions &options)
{
    if (!options.outOfStock && !options.low)
        return onHand > 0 || options.includeZero;
    // "Include zero" plays no part once a stock state is chosen.
    return (options.outOfStock && onHand <= 0) || (options.low && minimum > 0 && onHand > 0 && onHand < minimum);
}

} // namespace quelmar
