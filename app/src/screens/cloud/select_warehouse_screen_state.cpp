#include "select_warehouse_screen_state.h"

#include "app/app_context.h"
#include "app/navigator.h"
#include "config/config.h"
#include "network/services/network_service.h"

#include <QPointer>

namespace quelmar {

namespace {
const QString checkTitle = QStringLiteral("ตรวจสอบ!");
} // namespace

void SelectWarehouseScreenState::_setLoadFailed(bool failed)
{
    if (m_loadFailed == failed)
        return;
    m_loadFailed = failed;
    Q_EMIT loadFailedChanged();
}

QCoro::Task<> SelectWarehouseScreenState::_loadWarehouses()
{
    QPointer self(this);
    CallFailure failure = cloudFailureOf(ApiOp::getUserWarehouses, checkTitle);
    auto list = co_await guarded(NetworkService(context().api()).getUserWarehouses(), std::move(failure));
    if (!self)
        co_return;
    // Failed (the alert said so; the list keeps what it had) or the page went.
    _setLoadFailed(!list);
    if (list)
        m_rows.setRows(std::move(*list));
}

QCoro::Task<> SelectWarehouseScreenState::_selectWarehouse(int index)
{
    const ApiWarehouseModel *row = m_rows.rowAt(index);
    if (!row || busy())
        co_return;
    ApiWarehouseModel warehouse = *row;
    // Stored before the shell opens: the dashboard's first load sends its code.
    CallFailure failure{storeFailedMessage, checkTitle};
    const bool stored = co_await guarded(Config::setWarehouseActive(context(), std::move(warehouse)), std::move(failure));
    if (!stored)
        co_return;
    context().navigator().replaceAll(QStringLiteral("TabsScreen"));
}

} // namespace quelmar
