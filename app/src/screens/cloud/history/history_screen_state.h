#pragma once

#include "screens/cloud/cloud_list_screen_state.h"

#include <QDate>
#include <QString>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <optional>

namespace quelmar {

/**
 * @brief Base of the cloud pages that list the active warehouse's lines over a date range: the
 * two dates and their pickers, the search text, and numbered loads.
 *
 * Both dates start on today's calendar day (the run's clock, in the PC's time zone); the dates
 * are days, never times of day. A picked day other than one picked before becomes the new date
 * and the page loads again at once: the day the page opened on loads again when it is picked.
 * A load may start while another runs (the date chips stay usable): only the latest load's
 * answer or failure applies, so the list always belongs to the range shown. A failed load keeps the lines, the total and the range
 * they belong to: a date just picked goes back to the one they were loaded for.
 */
class HistoryScreenState : public CloudListScreenState
{
    Q_OBJECT

    Q_PROPERTY(QString fromText READ fromText NOTIFY rangeChanged)
    Q_PROPERTY(QString toText READ toText NOTIFY rangeChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(bool pickerOpen READ pickerOpen NOTIFY pickerChanged)
    Q_PROPERTY(QDate pickerInitial READ pickerInitial NOTIFY pickerChanged)
    Q_PROPERTY(QDate pickerFirst READ pickerFirst NOTIFY pickerChanged)
    Q_PROPERTY(QDate pickerLast READ pickerLast NOTIFY pickerChanged)

public:
    explicit HistoryScreenState(ApiOp operation, QObject *parent = nullptr);

    static inline const QString apiDate = QStringLiteral("dd/MM/yyyy");
    static inline const QString moneyPattern = QStringLiteral("#,##0.00");
    static inline const QString qtyPattern = QStringLiteral("#,##0.######");
    static constexpr int pickerReachDays = 1825;

    QDate fromDate() const { return m_from.day; }
    QDate toDate() const { return m_to.day; }
    QString fromText() const { return m_from.day.toString(apiDate); }
    QString toText() const { return m_to.day.toString(apiDate); }
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString &text);
    bool pickerOpen() const { return m_pickerOpen; }
    QDate pickerInitial() const { return m_pickerInitial; }
    QDate pickerFirst() const { return m_pickerFirst; }
    QDate pickerLast() const { return m_pickerLast; }
    const CloudSignIn &signIn() const { return m_signIn; }

    Q_INVOKABLE void load() { _load(); }
    /** Opens the date picker of the from date or of the to date. */
    Q_INVOKABLE void pickDate(bool from);
    /** The date picker closed with @p picked, or with an invalid date when cancelled. */
    Q_INVOKABLE void closeDatePicker(QDate picked);
    /** The page's load; completes when its answer (or a later load's) has been handled. */
    QCoro::Task<> _load();

Q_SIGNALS:
    void rangeChanged();
    void searchTextChanged();
    void pickerChanged();
    /** The sign-in records were read, as the page opened. */
    void signInRead();

protected:
    void opened() override;
    /** Fetches and shows the lines of the range through guardedLoad(); only the latest @p ticket may show. */
    virtual QCoro::Task<> fetch(CloudSignIn signIn, QString from, QString to, CallTicket ticket) = 0;
    /** Shows the lines the search text finds. */
    virtual void applySearch() = 0;

    /**
     * The page's guarded call of a load: the answer when it is the latest and the page is shown;
     * on a failure of the latest load the range goes back to the one of the lines shown, before
     * the alert says that the load failed.
     */
    template<class T>
    QCoro::Task<std::optional<T>> guardedLoad(QCoro::Task<T> call, CallTicket ticket);
    void latestLoadFailed() override;

    CallSequence m_loads;

private:
    /** @brief One end of the range. */
    struct RangeEnd {
        QDate day;
        /** Picked by the worker, not the day the page opened on. */
        bool picked = false;
        bool operator==(const RangeEnd &) const = default;
    };

    void _loadSucceeded();

    CloudSignIn m_signIn;
    ApiOp m_operation;
    RangeEnd m_from;
    RangeEnd m_to;
    /** The range of the lines shown. */
    RangeEnd m_shownFrom;
    RangeEnd m_shownTo;
    QString m_searchText;
    bool m_pickerOpen = false;
    bool m_pickingFrom = false;
    QDate m_pickerInitial;
    QDate m_pickerFirst;
    QDate m_pickerLast;
};

template<class T>
QCoro::Task<std::optional<T>> HistoryScreenState::guardedLoad(QCoro::Task<T> call, CallTicket ticket)
{
    QPointer<HistoryScreenState> self(this);
    CallFailure failure = cloudFailureOf(m_operation);
    std::optional<T> answer = co_await CloudListScreenState::guardedLoad(std::move(call), std::move(failure), ticket);
    if (self && answer)
        self->_loadSucceeded();
    co_return answer;
}

} // namespace quelmar
