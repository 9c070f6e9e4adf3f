#include "issue_history_screen_state.h"

#include "app/app_context.h"
#include "module/safe_number_format.h"
#include "network/services/network_service.h"
#include "screens/cloud/history_lines.h"

#include <QPointer>

namespace quelmar {

IssueHistoryScreenState::IssueHistoryScreenState(QObject *parent)
    : HistoryScreenState(parent)
    , m_rows(historyLineRoles<ApiIssueHistoryModel>(&ApiIssueHistoryModel::totalPrice, &ApiIssueHistoryModel::priceUnit, &ApiIssueHistoryModel::customer))
{
}

bool IssueHistoryScreenState::showSummary() const
{
    return true;
}

bool IssueHistoryScreenState::showValues() const
{
    return true;
}

QString IssueHistoryScreenState::summaryFigure() const
{
    return SafeNumberFormat::safe(m_collection ? m_collection->totalGrand : 0.0, moneyPattern);
}

QString IssueHistoryScreenState::summaryRange() const
{
    const auto range = m_collection ? m_collection->dateRangeText : std::nullopt;
    return QStringLiteral("วันที่ (") + range.value_or(QStringLiteral("-")) + u')';
}

QCoro::Task<> IssueHistoryScreenState::fetch(CloudSignIn signIn, QString from, QString to, quint64 number)
{
    QPointer self(this);
    CallFailure failure{QString(), failureTitle};
    auto answer = co_await guardedLatest(
        NetworkService(context().api()).getIssueHistory(signIn.email, signIn.apiKey, signIn.warehouseCode, from, to),
        std::move(failure), m_loads, number);
    if (!self || !answer)
        co_return; // failed (what was shown stays), replaced by a later load, or the page went
    m_collection = std::move(*answer);
    m_all = m_collection->data;
    applySearch();
}

void IssueHistoryScreenState::applySearch()
{
    m_rows.setRows(m_all ? searchLines(*m_all, searchText()) : std::vector<ApiIssueHistoryModel>());
    Q_EMIT linesChanged();
}

} // namespace quelmar
