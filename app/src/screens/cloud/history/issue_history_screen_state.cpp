/*
 * Binds the generic collection page to the issue history operation and its fields.
 */
#include "issue_history_screen_state.h"

namespace quelmar {

// true shows the total and money chips to every user; each card's value, unit price and partner
// come from totalPrice, priceUnit and customer.
IssueHistoryScreenState::IssueHistoryScreenState(QObject *parent)
    : CollectionHistory(ApiOp::getIssueHistory, QStringLiteral("ยอดรวม (บาท)"), true, &NetworkService::getIssueHistory,
                        &ApiIssueHistoryCollectionModel::totalGrand,
                        historyLineRoles<ApiIssueHistoryModel>(&ApiIssueHistoryModel::totalPrice,
                                                               &ApiIssueHistoryModel::priceUnit,
                                                               &ApiIssueHistoryModel::customer),
                        parent)
{
}

} // namespace quelmar
