#pragma once

#include "app/row_list_model.h"
#include "models/api_warehouse_model.h"
#include "screens/cloud/cloud_screen_state.h"

#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

namespace quelmar {

/**
 * @brief The warehouses (or branches) of a freshly signed-in cloud user, one to choose. The call
 * goes with the sign-in the cloud client holds; a failed load says so where the list is empty.
 */
class SelectWarehouseScreenState : public CloudCheckScreenState
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QAbstractListModel *warehouses READ warehouses CONSTANT)
    /** The latest load failed (the list keeps what it had). */
    Q_PROPERTY(bool loadFailed READ loadFailed NOTIFY loadFailedChanged)

public:
    using CloudCheckScreenState::CloudCheckScreenState;

    static inline const QString storeFailedMessage = QStringLiteral("บันทึกคลัง/สาขาที่เลือกไม่สำเร็จ");

    QAbstractListModel *warehouses() { return &m_rows; }
    const RowListModel<ApiWarehouseModel> &rows() const { return m_rows; }
    bool loadFailed() const { return m_loadFailed; }

    Q_INVOKABLE void load() { _loadWarehouses(); }
    Q_INVOKABLE void choose(int index) { _selectWarehouse(index); }

    QCoro::Task<> _loadWarehouses();
    QCoro::Task<> _selectWarehouse(int index);

Q_SIGNALS:
    void loadFailedChanged();

protected:
    void opened() override { _loadWarehouses(); }

private:
    void _setLoadFailed(bool failed);

    bool m_loadFailed = false;
    RowListModel<ApiWarehouseModel> m_rows{
        {{"name", [](const ApiWarehouseModel &w) { return QVariant(w.whouseName.value_or(QStringLiteral("-"))); }},
         {"code", [](const ApiWarehouseModel &w) { return QVariant(w.whouseCode.value_or(QStringLiteral("-"))); }}}};
};

} // namespace quelmar
