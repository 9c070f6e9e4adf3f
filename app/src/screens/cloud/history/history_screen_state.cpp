#include "history_screen_state.h"

#include "app/app_context.h"

#include <QPointer>


namespace quelmar {

HistoryScreenState::HistoryScreenState(ApiOp operation, QObject *parent)
    : CloudListScreenState(parent)
    , m_now([] { return QDateTime::currentDateTime(); })
    , m_operation(operation)
{
}

void HistoryScreenState::opened()
{
    // Read once: a later change applies when the page is opened again.
    m_signIn = CloudSignIn::of(context());
    Q_EMIT signInRead();
    m_fromDate = m_toDate = m_shownFrom = m_shownTo = m_now();
    Q_EMIT rangeChanged();
    _load();
}

void HistoryScreenState::setSearchText(const QString &text)
{
    if (m_searchText == text)
        return;
    m_searchText = text;
    Q_EMIT searchTextChanged();
    applySearch();
}

QCoro::Task<> HistoryScreenState::_load()
{
    if (!m_searchText.isEmpty()) {
        m_searchText.clear();
        Q_EMIT searchTextChanged();
    }
    co_await fetch(m_signIn, fromText(), toText(), m_loads.next());
}

void HistoryScreenState::_loadSucceeded()
{
    m_shownFrom = m_fromDate;
    m_shownTo = m_toDate;
}

void HistoryScreenState::latestLoadFailed()
{
    // The lines shown stay: so does the range they belong to.
    if (m_fromDate != m_shownFrom || m_toDate != m_shownTo) {
        m_fromDate = m_shownFrom;
        m_toDate = m_shownTo;
        Q_EMIT rangeChanged();
    }
}

void HistoryScreenState::pickDate(bool from)
{
    if (m_pickerOpen)
        return;
    const QDateTime now = m_now();
    if (from) {
        const QDate today = now.date();
        m_pickerFirst = QDate(today.year(), today.month(), 1).addMonths(-1);
    } else {
        m_pickerFirst = now.addDays(-pickerReachDays).date();
    }
    m_pickerLast = now.addDays(pickerReachDays).date();
    m_pickerInitial = (from ? m_fromDate : m_toDate).date();
    m_pickingFrom = from;
    m_pickerOpen = true;
    Q_EMIT pickerChanged();
}

void HistoryScreenState::closeDatePicker(QDate picked)
{
    if (!m_pickerOpen)
        return;
    m_pickerOpen = false;
    Q_EMIT pickerChanged();
    if (!picked.isValid() || picked < m_pickerFirst || picked > m_pickerLast)
        return; // cancelled, or outside what the picker offers
    const QDateTime day(picked, QTime(0, 0));
    QDateTime &held = m_pickingFrom ? m_fromDate : m_toDate;
    if (held == day)
        return;
    // The two dates are not compared: the cloud answers a reversed range itself.
    held = day;
    Q_EMIT rangeChanged();
    _load();
}

} // namespace quelmar
