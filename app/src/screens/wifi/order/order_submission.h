#pragma once

#include "models/json_model.h"
#include "providers/wifi/order_cart_state.h"

#include <QString>

#include <qcoro/qcorotask.h>

namespace quelmar {

class AppContext;
class OrderCartNotifier;

/**
 * @brief Sends a cart to the PC program as one pending order.
 *
 * On success the cart is emptied here, inside the send, whatever became of the page that
 * started it: the cart outlives the page, and lines left in it would be sent a second time.
 */
class OrderSubmission
{
public:
    /** The request items of the lines, in cart order. */
    static Json items(const OrderCartState &state);

    /** Sends @p sent (the cart as it was confirmed) and returns the new order number, "" when
     *  the PC program gave none. Failures leave the cart untouched. */
    static QCoro::Task<QString> send(AppContext &context, OrderCartNotifier *cart, QString docType, OrderCartState sent);

    /** After a success: the cart emptied, or, when it changed during the send, the sent lines
     *  taken out and what was added meanwhile kept. */
    static void settle(OrderCartNotifier &cart, const OrderCartState &sent);
};

} // namespace quelmar
