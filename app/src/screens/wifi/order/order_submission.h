#pragma once

#include "models/json_model.h"
#include "models/wifi/wifi_pending_order_model.h"
#include "providers/wifi/order_cart_state.h"
#include "providers/wifi/unsettled_order_send.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <vector>

namespace quelmar {

class AppContext;
class OrderCartNotifier;
class StoppableWait;
struct OrderDocType;

/** @brief What a send of a cart came to. */
struct SendOutcome {
    /** The new order's number, "" when the PC program gave none. */
    QString orderNo;
    /** Nothing went: the order of an earlier unsettled send of this cart is not in today's
     *  orders, which does not tell that it never arrived. The worker is asked first
     *  (resendQuestion), and on yes the cart is sent with the resend agreed. */
    bool asksFirst = false;
};

/**
 * @brief Sends a cart to the PC program as one pending order, and never twice.
 *
 * On success the cart is emptied here, inside the send, whatever became of the page that
 * started it: the cart outlives the page, and lines left in it would be sent a second time.
 *
 * A send whose request went out whole but whose answer never came (a receive time-out), or whose
 * answer did not read (a 5xx, a body that is no envelope), may have created the order all the
 * same. The cart then remembers that send (UnsettledOrderSend) with this device's orders of the
 * kind in that warehouse as they were listed just before the first send; that list only serves
 * such a send, so the first send goes out also when it cannot be read. Right after it, and again
 * before any later send of that cart (also once the cart was emptied and filled again), today's
 * orders are read once more and searched for the order the unsettled send made (candidatesOf):
 * found while the cart is still that order, the cart is emptied and its number given as the
 * send's own, and nothing goes out again; found while the cart is another order, the worker is
 * told and nothing goes this time. Without the list from before, an order that can be it cannot
 * be told from an older one: the worker is asked to look, and nothing goes out again.
 *
 * Not found is not yet "not taken" while the PC program may still be working on that send: until
 * it is as old as the deadline of a whole request, today's orders are read again every few
 * seconds (readUntilShown) in a wait the worker may stop. Once that time has passed without its
 * order, the cart still does not go at once: today's orders list neither an order already closed
 * nor one of an earlier day, so the worker is asked first, and only a send with the resend agreed
 * goes (reading today's orders once more before it).
 */
class OrderSubmission
{
public:
    /** The request items of the lines, in cart order. */
    static Json items(const OrderCartState &state);

    /**
     * Sends @p sent (the cart as it was confirmed) and returns the new order number, or, unless
     * @p resendAgreed, that the worker is to be asked before the cart goes again (asksFirst).
     * Failures leave the cart's lines untouched: the PC program's refusal or the network's failure
     * as WifiApiException, an order that may have arrived (unsettled), that cannot be told among
     * several or that arrived for another cart as ShownFailure with its text; WaitStopped when the
     * worker stopped waiting for an earlier send (nothing sent). @p wait is the page's.
     */
    static QCoro::Task<SendOutcome> send(AppContext &context, OrderCartNotifier *cart, const OrderDocType *kind,
                                         OrderCartState sent, QPointer<StoppableWait> wait, bool resendAgreed);

    /** After a success: the cart emptied, or, when it changed during the send, the sent lines
     *  taken out and what was added meanwhile kept. The cart has no unsettled send after it. */
    static void settle(OrderCartNotifier &cart, const OrderCartState &sent);

    /**
     * The orders of @p today that an unsettled send may have created. An order counts when
     * - its number is not empty and was not among the orders listed before the first send (any
     *   number, when they could not be listed);
     * - its kind ("DocType") is @p kind, or it gives none (the list is asked for that kind);
     * - its "ItemCount" is the line count of one of the unanswered sends;
     * - it is not "CANCELLED": a cancelled order does not carry the cart's lines into the books.
     * One such order is the accepted one. None: the PC program did not take the order (so far).
     * Several: which one holds this cart cannot be told, and the cart is kept as it is.
     */
    static std::vector<WifiPendingOrderModel> candidatesOf(const std::vector<WifiPendingOrderModel> &today,
                                                           const UnsettledOrderSend &unsettled, const QString &kind);

    /** Said while the send waits for the PC program to finish an earlier one. */
    static inline const QString waitingNote =
        QStringLiteral("กำลังรอเครื่องคอมพิวเตอร์ทำออเดอร์ที่ส่งไปครั้งแรกให้เสร็จ\n"
                       "แอปจะส่งใหม่ก็ต่อเมื่อแน่ใจว่าเครื่องไม่ได้รับออเดอร์นั้น");
    /** The alert while a send is unsettled: it went out, and no answer came. */
    static QString unsettledMessage(const OrderDocType &kind);
    /** The alert while a send is unsettled by an answer that did not read: the failure's
     *  @p text, and that the order may be in. */
    static QString unreadableMessage(const OrderDocType &kind, const QString &text);
    /** The question before a cart goes again whose earlier send is not in today's orders. */
    static QString resendQuestion(const OrderDocType &kind);
    /** The alert when an earlier send's order @p orderNo is found while the cart is another order. */
    static QString earlierOrderArrivedMessage(const OrderDocType &kind, const QString &orderNo);
    /** The alert when several new orders could hold the cart, or, unless @p allNew, orders that
     *  cannot be told from older ones. */
    static QString ambiguousMessage(const OrderDocType &kind, const QStringList &orderNos, bool allNew = true);
};

} // namespace quelmar
