#pragma once

#include "providers/wifi/order_cart_state.h"

#include <QDeadlineTimer>
#include <QSet>
#include <QString>

#include <optional>
#include <vector>

namespace quelmar {

/**
 * @brief Sends of a cart whose outcome is not known: each request went out whole and no answer
 * came back, so the PC program may hold the order. Kept with the cart until it is settled.
 */
struct UnsettledOrderSend {
    /** The numbers of this device's orders of the kind, as listed just before the first send;
     *  none when they could not be read then, so that no order listed later can be told new. */
    std::optional<QSet<QString>> ordersBefore;
    /** The cart as each unanswered send carried it, the latest last. */
    std::vector<OrderCartState> attempts;
    /** Until then the PC program may still be working on the latest of them. */
    QDeadlineTimer pcMayWorkUntil;
};

} // namespace quelmar
