#pragma once

#include "models/wifi/wifi_stock_count_item_model.h"
#include "providers/wifi/unsettled_count.h"

#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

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
 * The PC program adds every saved quantity to the line. A save whose outcome is not known (it
 * went unanswered, or the answer did not read: a 5xx, a body that is no envelope) is remembered
 * for the run by its line (AppState::unsettledCounts) with the line's counted figure from before
 * it, so whichever page saves that line next looks first. Right after such a save, and again
 * before the next save of that line, the line is read once more: when its counted figure already
 * holds the count, that save arrived, it is the outcome and nothing goes out again. While the PC
 * program may still be working on an unanswered save (until it is as old as the deadline of a
 * whole request) the line is read again every few seconds in a wait the worker may stop
 * (readUntilShown); only once that time has passed without the count is the next save sent. An
 * answer that did not read came from a PC program that has finished: one reading decides.
 */
class CountSubmission
{
public:
    /** The line a save goes to. */
    static CountLineKey lineOf(const CountSave &save);

    /**
     * Sends @p save. Failures: the PC program's refusal or the network's as WifiApiException (a
     * refused connection too: nothing went out), a save that may have arrived as ShownFailure with
     * unsettledMessage() or unreadableMessage(), WaitStopped when the worker stopped waiting for an
     * earlier save (nothing sent). @p wait is the page's.
     */
    static QCoro::Task<SavedCount> send(AppContext &context, CountSave save, QPointer<StoppableWait> wait);

    /** Said while the save waits for the PC program to finish an earlier one. */
    static inline const QString waitingNote =
        QStringLiteral("กำลังรอเครื่องคอมพิวเตอร์บันทึกยอดนับครั้งแรกให้เสร็จ\n"
                       "แอปจะบันทึกใหม่ก็ต่อเมื่อแน่ใจว่าเครื่องไม่ได้รับยอดนั้น");

    /** The time-out alert while a save is unsettled. */
    static QString unsettledMessage();
    /** The alert after an answer that did not read: the failure's @p text, and that the count may be in. */
    static QString unreadableMessage(const QString &text);
};

} // namespace quelmar
