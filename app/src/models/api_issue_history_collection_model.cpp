/*
 * Maps the lowercase keys of the issue-history answer to ApiIssueHistoryCollectionModel, in a
 * function-local static built once. The four totals are marked Required; the date texts and the
 * "data" list of ApiIssueHistoryModel lines are not.
 */
#include "api_issue_history_collection_model.h"

namespace quelmar {

const FieldTable<ApiIssueHistoryCollectionModel> &ApiIssueHistoryCollectionModel::fields()
{
    static const auto table = FieldTable<ApiIssueHistoryCollectionModel>()
        .add("daterangetext", &ApiIssueHistoryCollectionModel::dateRangeText)
        .add("fromdate", &ApiIssueHistoryCollectionModel::fromDate)
        .add("todate", &ApiIssueHistoryCollectionModel::toDate)
        .add("actualqty", &ApiIssueHistoryCollectionModel::actualQty, Required)
        .add("totalprice", &ApiIssueHistoryCollectionModel::totalPrice, Required)
        .add("totaldiscount", &ApiIssueHistoryCollectionModel::totalDiscount, Required)
        .add("totalgrand", &ApiIssueHistoryCollectionModel::totalGrand, Required)
        .add("data", &ApiIssueHistoryCollectionModel::data);
    return table;
}

} // namespace quelmar
