#include "receive_history_screen_state.h"

namespace quelmar {

// false keeps the total and money chips for the administrator alone; totalCost gives both the
// total and each card's value, with costUnit and supplier.
ReceiveHistoryScreenState::ReceiveHistoryScreenState(QObject *parent)
    : CollectionHistory(ApiOp::getReceiveHistory, QStringLiteral("ยอดรับรวม (บาท)"), false, &NetworkService::getReceiveHistory,
                        &ApiReceiveHistoryCollectionModel::totalCost,
                        historyLineRoles<ApiReceiveHistoryModel>(&ApiReceiveHistoryModel::totalCost,
                                                                 &ApiReceiveHistoryModel::costUnit,
                                                                 &ApiReceiveHistoryModel::supplier),
                        parent)
{
}

} // namespace quelmar
