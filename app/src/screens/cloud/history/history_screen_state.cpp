#include "history_screen_state.h"

#include "app/app_context.h"
#include "app/clock.h"

#include <QPointer>


namespace quelmar {

HistoryScreenState::HistoryScreenState(ApiOp operation, QObject *parent)
    : CloudListScreenState(parent)
    , m_operation(operation)
{
}

void HistoryScreenState::opened()
{
    // Read once: a later change applies when the page is opened again.
    m_signIn = CloudSignIn::of(context());
    Q_EMIT signInRead();
    m_from = m_to = m_shownFrom = m_shownTo = RangeEnd{context().clock().today()};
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
    m_shownFrom = m_from;
    m_shownTo = m_to;
}

void HistoryScreenState::latestLoadFailed()
{
    // The lines shown stay: so does the range they belong to.
    if (m_from != m_shownFrom || m_to != m_shownTo) {
        m_from = m_shownFrom;
        m_to = m_shownTo;
        Q_EMIT rangeChanged();
    }
}

void HistoryScreenState::pickDate(bool from)
{
    if (m_pickerOpen)
        return;
    const QDate today = context().clock().today();
    if (from)
        m_pickerFirst = QDate(today.year(), today.month(), 1).addMonths(-1);
    else
        m_pickerFirst = today.addDays(-pickerReachDays);
    m_pickerLast = today.addDays(pickerReachDays);
    m_pickerInitial = (from ? m_from : m_to).day;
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
    const RangeEnd day{picked, true};
    RangeEnd &held = m_pickingFrom ? m_from : m_to;
    if (held == day)
        return;
    // The two dates are not compared: the cloud answers a reversed range itself.
    held = day;
    Q_EMIT rangeChanged();
    _load();
}

} // namespace quelmar
