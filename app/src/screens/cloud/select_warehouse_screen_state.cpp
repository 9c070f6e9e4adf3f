#include "select_warehouse_screen_state.h"

#include "app/app_context.h"
#include "app/navigator.h"
#include "config/config.h"
#include "network/services/network_service.h"

#include <QPointer>

namespace quelmar {

QCoro::Task<> SelectWarehouseScreenState::_loadWarehouses()
{
    const QString email = m_email;
    const QString apiKey = m_apiKey;
    CallFailure failure{QString(), QStringLiteral("ตรวจสอบ!")};
    auto list = co_await guarded(NetworkService(context().api()).getUserWarehouses(email, apiKey), std::move(failure));
    if (!list)
        co_return; // the list keeps what it had
    m_rows.setRows(std::move(*list));
}

QCoro::Task<> SelectWarehouseScreenState::_selectWarehouse(int index)
{
    const ApiWarehouseModel *row = m_rows.rowAt(index);
    if (!row || busy())
        co_return;
    ApiWarehouseModel warehouse = *row;
    // Stored before the shell opens: the dashboard's first load sends its code.
    CallFailure failure{QString(), QStringLiteral("ตรวจสอบ!")};
    const bool stored = co_await guarded(Config::setWarehouseActive(context(), std::move(warehouse)), std::move(failure));
    if (!stored)
        co_return;
    context().navigator().replaceAll(QStringLiteral("TabsScreen"));
}

} // namespace quelmar
