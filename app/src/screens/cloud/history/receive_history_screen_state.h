#pragma once

#include "models/api_receive_history_collection_model.h"
#include "screens/cloud/history/collection_history_state.h"

#include <QtQml/qqmlregistration.h>

namespace quelmar {

/** @brief The goods received by the active warehouse over a date range; money only for the administrator. */
class ReceiveHistoryScreenState : public CollectionHistory<ApiReceiveHistoryModel, ApiReceiveHistoryCollectionModel>
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit ReceiveHistoryScreenState(QObject *parent = nullptr);
};

} // namespace quelmar
