#include "receive_history_screen_state.h"

#include "app/app_context.h"
#include "module/safe_number_format.h"
#include "network/services/network_service.h"
#include "screens/cloud/history_lines.h"

#include <QPointer>

namespace quelmar {

ReceiveHistoryScreenState::ReceiveHistoryScreenState(QObject *parent)
    : HistoryScreenState(parent)
    , m_rows(historyLineRoles<ApiReceiveHistoryModel>(&ApiReceiveHistoryModel::totalCost, &ApiReceiveHistoryModel::costUnit, &ApiReceiveHistoryModel::supplier))
{
}

bool ReceiveHistoryScreenState::showSummary() const
{
    return signIn().isAdmin;
}

bool ReceiveHistoryScreenState::showValues() const
{
    return signIn().isAdmin;
}

QString ReceiveHistoryScreenState::summaryFigure() const
{
    return SafeNumberFormat::safe(m_collection ? m_collection->totalCost : 0.0, moneyPattern);
}

QString ReceiveHistoryScreenState::summaryRange() const
{
    const auto range = m_collection ? m_collection->dateRangeText : std::nullopt;
    return QStringLiteral("วันที่ (") + range.value_or(QStringLiteral("-")) + u')';
}

QCoro::Task<> ReceiveHistoryScreenState::fetch(CloudSignIn signIn, QString from, QString to, quint64 number)
{
    QPointer self(this);
    CallFailure failure{QString(), failureTitle};
    auto answer = co_await guardedLatest(
        NetworkService(context().api()).getReceiveHistory(signIn.email, signIn.apiKey, signIn.warehouseCode, from, to),
        std::move(failure), m_loads, number);
    if (!self || !answer)
        co_return; // failed (what was shown stays), replaced by a later load, or the page went
    m_collection = std::move(*answer);
    m_all = m_collection->data;
    applySearch();
}

void ReceiveHistoryScreenState::applySearch()
{
    m_rows.setRows(m_all ? searchLines(*m_all, searchText()) : std::vector<ApiReceiveHistoryModel>());
    Q_EMIT linesChanged();
}

} // namespace quelmar
