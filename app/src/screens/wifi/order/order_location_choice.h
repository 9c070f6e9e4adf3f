#pragma once

#include "app/app_context.h"
#include "app/screen_state.h"
#include "models/wifi/wifi_stock_count_location_model.h"
#include "network/wifi/wifi_network_service.h"
#include "screens/wifi/order/order_screen_common.h"
#include "screens/wifi/order/pickers/wifi_location_picker_screen_state.h"
#include "app/check_alert.h"

#include <QPointer>
#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

namespace quelmar {

/** @brief What a choice of a storage location came to. */
struct WarehouseLocationChoice {
    /** The picker was shown: the list was read and held locations. */
    bool pickerShown = false;
    /** The location chosen; none when the picker was left without a choice or never shown. */
    std::optional<WifiStockCountLocationModel> location;
};

/**
 * @brief An order page that lets the worker choose one of the warehouse's storage locations:
 * the list is asked for at the first choice (the page busy meanwhile) and kept while the page
 * lives; a list that could not be read is asked for again the next time.
 */
template<class Page>
class OrderLocationChoice : public Page
{
public:
    using Page::Page;

protected:
    /** The location chosen for the item, and whether the picker was shown at all (not for a list
     *  that could not be read or an empty one: their alert is the whole answer). */
    QCoro::Task<WarehouseLocationChoice> _pickWarehouseLocation(QString itemCode, QString description)
    {
        WarehouseLocationChoice choice;
        QPointer<Page> self(this);
        AppContext &context = this->context();
        if (!m_locations) {
            const QString warehouse = OrderScreen::warehouseCode(context.state());
            CallFailure failure = checkFailureOf(WifiOp::stockCountGetMasterLocation);
            auto locations = co_await this->guarded(WifiNetworkService(context.wifiApi()).getMasterLocations(warehouse),
                                                    std::move(failure));
            if (!self || !locations)
                co_return choice;
            m_locations = std::move(*locations);
        }
        if (m_locations->empty()) {
            co_await wifiCheckAlert(context, OrderScreen::noLocationsMessage);
            co_return choice;
        }
        if (!this->isShown())
            co_return choice;
        const QString subtitle = OrderScreen::locationSubtitle(itemCode, description);
        choice.pickerShown = true;
        auto chosen = co_await showWifiLocationPicker(context, *m_locations, subtitle);
        if (self && this->isShown())
            choice.location = std::move(chosen);
        co_return choice;
    }

private:
    std::optional<std::vector<WifiStockCountLocationModel>> m_locations;
};

} // namespace quelmar
