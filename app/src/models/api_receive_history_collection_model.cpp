/*
 * Maps the lowercase keys of the receive-history answer to ApiReceiveHistoryCollectionModel. No
 * key is marked Required, not even the totals actualqty and totalcost; data holds
 * ApiReceiveHistoryModel lines.
 */
#include "api_receive_history_collection_model.h"

namespace quelmar {

const FieldTable<ApiReceiveHistoryCollectionModel> &ApiReceiveHistoryCollectionModel::fields()
{
    static const auto table = FieldTable<ApiReceiveHistoryCollectionModel>()
        .add("daterangetext", &ApiReceiveHistoryCollectionModel::dateRangeText)
        .add("fromdate", &ApiReceiveHistoryCollectionModel::fromDate)
        .add("todate", &ApiReceiveHistoryCollectionModel::toDate)
        .add("actualqty", &ApiReceiveHistoryCollectionModel::actualQty)
        .add("totalcost", &ApiReceiveHistoryCollectionModel::totalCost)
        .add("data", &ApiReceiveHistoryCollectionModel::data);
    return table;
}

} // namespace quelmar
