#pragma once

#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

namespace quelmar {

class AppContext;
class StoppableWait;

/** @brief A new item as the quick add form sends it. */
struct NewItem {
    QString itemCode;
    QString name;
    QString description;
    QString unitCode;
    QString groupCode;
    double price = 0;
    double cost = 0;
};

/**
 * @brief Creates a new item on the PC program, and never twice.
 *
 * A create whose outcome is not known (it went unanswered, or the answer did not read: a 5xx, a
 * body that is no envelope) may have made the item all the same. Its code is then remembered for
 * the run (AppState::unsettledItemCreates), so whichever page saves that code next looks first.
 * Right after such a create, and again before the next save of the code, the code is read on the
 * PC program: an item found there is the one created, and nothing goes out again. While the PC
 * program may still be working on an unanswered create (until it is as old as the deadline of a
 * whole request) the code is read again every few seconds in a wait the worker may stop
 * (readUntilShown); only once that time has passed without the item is it created again.
 */
class ItemCreation
{
public:
    /**
     * Creates @p item and gives the code the PC program holds it under. Failures: the PC
     * program's refusal or the network's as WifiApiException (nothing was made), a create that may
     * have made the item as ShownFailure with unsettledMessage() or unreadableMessage(),
     * WaitStopped when the worker stopped waiting for an earlier create (nothing sent). @p wait is
     * the page's.
     */
    static QCoro::Task<QString> send(AppContext &context, NewItem item, QPointer<StoppableWait> wait);

    /** Said while the save waits for the PC program to finish an earlier create of the code. */
    static inline const QString waitingNote =
        QStringLiteral("กำลังรอเครื่องคอมพิวเตอร์เพิ่มสินค้าที่บันทึกไปครั้งแรกให้เสร็จ\n"
                       "แอปจะบันทึกใหม่ก็ต่อเมื่อแน่ใจว่าเครื่องไม่ได้รับสินค้านั้น");

    /** The time-out alert while a create is unsettled. */
    static QString unsettledMessage();
    /** The alert after an answer that did not read: the failure's @p text, and that the item may be in. */
    static QString unreadableMessage(const QString &text);
};

} // namespace quelmar
