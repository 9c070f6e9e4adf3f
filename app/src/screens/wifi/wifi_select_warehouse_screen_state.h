#pragma once

#include "app/screen_state.h"
#include "models/wifi/wifi_warehouse_model.h"

#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <vector>

namespace quelmar {

/** @brief The choice of the PC program's warehouse; a single one is taken without asking. */
class WifiSelectWarehouseScreenState : public ScreenState
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    /** One map a warehouse: "code", "name" (empty when missing). */
    Q_PROPERTY(QVariantList warehouses READ warehouseRows NOTIFY warehousesChanged)

public:
    using ScreenState::ScreenState;

    static inline const QString loadFailedMessage = QStringLiteral("ไม่สามารถอ่านข้อมูลคลังสินค้าได้");

    bool busy() const { return m_busy; }
    const std::vector<WifiWarehouseModel> &warehouses() const { return m_warehouses; }
    QVariantList warehouseRows() const;

    Q_INVOKABLE void load() { _load(); }
    Q_INVOKABLE void select(int index);

    QCoro::Task<> _load();
    QCoro::Task<> _select(WifiWarehouseModel warehouse);

Q_SIGNALS:
    void busyChanged();
    void warehousesChanged();

protected:
    void opened() override { _load(); }

private:
    void setBusy(bool busy);

    bool m_busy = false;
    std::vector<WifiWarehouseModel> m_warehouses;
};

} // namespace quelmar
