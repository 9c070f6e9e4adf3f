#pragma once

#include "models/wifi/wifi_stock_count_item_model.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace quelmar {

class AppContext;
class StoppableWait;

/** @brief One save of a counted quantity as it goes to the PC program. */
struct CountSave {
    bool excess = false;
    QString warehouseCode;
    QString orderNumber;
    QString locationCode;
    QString itemCode;
    double qty = 0;
    QString countBy;
    /** The line's counted figure as the PC program last gave it, before this save. */
    double countedBefore = 0;
};

/**
 * @brief A save of one item whose request went out whole and was never answered (a receive
 * time-out, or the connection broken after it): the PC program may hold the count all the same.
 */
struct UnsettledCount {
    double countedBefore = 0;
    double qty = 0;
    /** Until then the PC program may still be working on it. */
    QDeadlineTimer pcMayWorkUntil;
    /** Whether the counted figure of @p line already holds this count. */
    bool heldBy(const WifiStockCountItemModel &line) const;
};

/** @brief What a save came to: the line the PC program gave back, if any, and the quantity saved. */
struct SavedCount {
    std::optional<WifiStockCountItemModel> line;
    double qty = 0;
    /** The earlier save of the item, found on the PC program: this one was not sent. */
    bool earlierArrived = false;
};

/**
 * @brief Saves a count or an excess on the PC program, and never twice.
 *
 * The PC program adds every saved quantity to the line. A save that went unanswered is
 * remembered by item code with the line's counted figure from before it. Right after the
 * time-out, and again before the next save of that item, the line is read once more: when its
 * counted figure already holds the count, that save arrived, it is the outcome and nothing goes
 * out again. While the PC program may still be working on that save (until it is as old as the
 * deadline of a whole request) the line is read again every few seconds in a wait the worker may
 * stop (readUntilShown); only once that time has passed without the count is the next save sent.
 */
class CountSubmission
{
public:
    /** Unsettled saves of one page, by item code. */
    using Unsettled = QHash<QString, UnsettledCount>;

    /**
     * Sends @p save. Failures: the PC program's or the network's as WifiApiException (a refused
     * connection too: nothing went out), a save that may have arrived as ShownFailure with
     * unsettledMessage(), WaitStopped when the worker stopped waiting for an earlier save (nothing
     * sent). @p unsettled is kept by the page and outlives its awaits; @p wait is the page's.
     */
    static QCoro::Task<SavedCount> send(AppContext &context, CountSave save, std::shared_ptr<Unsettled> unsettled,
                                        QPointer<StoppableWait> wait);

    /** Said while the save waits for the PC program to finish an earlier one. */
    static inline const QString waitingNote =
        QStringLiteral("กำลังรอเครื่องคอมพิวเตอร์บันทึกยอดนับครั้งแรกให้เสร็จ\n"
                       "แอปจะบันทึกใหม่ก็ต่อเมื่อแน่ใจว่าเครื่องไม่ได้รับยอดนั้น");

    /** Whether two counts are the same: counts have at most three decimals, a sum may differ in its last bits. */
    static bool sameQty(double a, double b);

    /** The time-out alert while a save is unsettled. */
    static QString unsettledMessage();
};

} // namespace quelmar
