#pragma once

#include "app/row_list_model.h"
#include "app/screen_state.h"
#include "models/wifi/wifi_warehouse_model.h"

#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <vector>

namespace quelmar {

/** @brief A warehouse as its card shows it. */
struct WarehouseRow {
    QString code;
    QString name;
};

/** @brief The choice of the PC program's warehouse; a single one is taken without asking. */
class WifiSelectWarehouseScreenState : public ScreenState
{
    Q_OBJECT
    QML_ELEMENT

    /** Roles "code" and "name" (empty when missing). */
    Q_PROPERTY(QAbstractListModel *warehouses READ warehouseModel CONSTANT)

public:
    using ScreenState::ScreenState;


    const std::vector<WifiWarehouseModel> &warehouses() const { return m_warehouses; }
    const std::vector<WarehouseRow> &warehouseRows() const { return m_rows.rows(); }
    QAbstractListModel *warehouseModel() { return &m_rows; }

    Q_INVOKABLE void load() { _load(); }
    Q_INVOKABLE void select(int index);

    QCoro::Task<> _load();
    QCoro::Task<> _select(WifiWarehouseModel warehouse);

Q_SIGNALS:
    void warehousesChanged();

protected:
    void opened() override { _load(); }

private:
    std::vector<WifiWarehouseModel> m_warehouses;
    RowListModel<WarehouseRow> m_rows{{RowListModel<WarehouseRow>::field("code", &WarehouseRow::code),
                                       RowListModel<WarehouseRow>::field("name", &WarehouseRow::name)},
                                      [](const WarehouseRow &row) { return row.code; }};
};

} // namespace quelmar
