#pragma once

#include "app/row_list_model.h"
#include "models/api_warehouse_model.h"
#include "screens/cloud/cloud_screen_state.h"

#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

namespace quelmar {

/** @brief The warehouses (or branches) of a freshly signed-in cloud user, one to choose. */
class SelectWarehouseScreenState : public CloudCheckScreenState
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString email MEMBER m_email)
    Q_PROPERTY(QString apiKey MEMBER m_apiKey)
    Q_PROPERTY(QAbstractListModel *warehouses READ warehouses CONSTANT)

public:
    using CloudCheckScreenState::CloudCheckScreenState;

    QAbstractListModel *warehouses() { return &m_rows; }
    const RowListModel<ApiWarehouseModel> &rows() const { return m_rows; }
    void setCredentials(QString email, QString apiKey)
    {
        m_email = std::move(email);
        m_apiKey = std::move(apiKey);
    }

    Q_INVOKABLE void load() { _loadWarehouses(); }
    Q_INVOKABLE void choose(int index) { _selectWarehouse(index); }

    QCoro::Task<> _loadWarehouses();
    QCoro::Task<> _selectWarehouse(int index);

protected:
    void opened() override { _loadWarehouses(); }

private:
    QString m_email;
    QString m_apiKey;
    RowListModel<ApiWarehouseModel> m_rows{
        {{"name", [](const ApiWarehouseModel &w) { return QVariant(w.whouseName.value_or(QStringLiteral("-"))); }},
         {"code", [](const ApiWarehouseModel &w) { return QVariant(w.whouseCode.value_or(QStringLiteral("-"))); }}}};
};

} // namespace quelmar
