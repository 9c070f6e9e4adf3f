#pragma once

#include "models/api_issue_history_collection_model.h"
#include "screens/cloud/history/collection_history_state.h"

#include <QtQml/qqmlregistration.h>

namespace quelmar {

/** @brief The goods issued or sold by the active warehouse over a date range, with their total for everyone. */
class IssueHistoryScreenState : public CollectionHistory<ApiIssueHistoryModel, ApiIssueHistoryCollectionModel>
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit IssueHistoryScreenState(QObject *parent = nullptr);
};

} // namespace quelmar
