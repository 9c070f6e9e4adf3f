#pragma once

#include "providers/wifi/order_cart_state.h"

#include <QDeadlineTimer>
#include <QSet>
#include <QString>

#include <algorithm>
#include <optional>
#include <vector>

namespace quelmar {

/**
 * @brief Sends of a cart whose outcome is not known: each request went out whole and got no
 * answer, or an answer that does not read, so the PC program may hold the order. Kept with the
 * cart until it is settled, also when the cart is emptied meanwhile: lines typed again must not
 * become a second order.
 */
struct UnsettledOrderSend {
    /** The warehouse the sends went to: the orders that can show them are listed there. */
    QString warehouseCode;
    /** The numbers of this device's orders of the kind, as listed just before the first send;
     *  none when they could not be read then, so that no order listed later can be told new. */
    std::optional<QSet<QString>> ordersBefore;
    /** The cart as each unsettled send carried it, the latest last. */
    std::vector<OrderCartState> attempts;
    /** Until then the PC program may still be working on the latest of them. */
    QDeadlineTimer pcMayWorkUntil;

    /** Whether @p cart is still the order @p sent: its partner, and every line of it (it may hold more). */
    static bool holdsOrder(const OrderCartState &cart, const OrderCartState &sent)
    {
        const auto customerOf = [](const OrderCartState &state) {
            return state.customer ? state.customer->customerCode : std::nullopt;
        };
        const auto supplierOf = [](const OrderCartState &state) {
            return state.supplier ? state.supplier->supplierCode : std::nullopt;
        };
        if (customerOf(cart) != customerOf(sent) || supplierOf(cart) != supplierOf(sent))
            return false;
        return std::all_of(sent.lines.begin(), sent.lines.end(), [&cart](const OrderCartLine &line) {
            return std::find(cart.lines.begin(), cart.lines.end(), line) != cart.lines.end();
        });
    }
    /** Whether @p cart is still the order of one of the unsettled sends. */
    bool carriedBy(const OrderCartState &cart) const
    {
        return !cart.isEmpty() && std::any_of(attempts.begin(), attempts.end(), [&cart](const OrderCartState &sent) {
                   return holdsOrder(cart, sent);
               });
    }
};

} // namespace quelmar
