// libFuzzer target: any bytes as a PC program answer, through the envelope and every LAN record
// reader. Reading may fail with JsonReadError; it must never crash, hang or leak.
#include "models/wifi/wifi_cds_snapshot_model.h"
#include "models/wifi/wifi_customer_model.h"
#include "models/wifi/wifi_inventory_model.h"
#include "models/wifi/wifi_pending_order_model.h"
#include "models/wifi/wifi_product_model.h"
#include "models/wifi/wifi_quick_add_master_model.h"
#include "models/wifi/wifi_resolve_location_model.h"
#include "models/wifi/wifi_stock_count_item_model.h"
#include "models/wifi/wifi_stock_count_location_model.h"
#include "models/wifi/wifi_stock_count_order_model.h"
#include "models/wifi/wifi_supplier_model.h"
#include "models/wifi/wifi_user_model.h"
#include "models/wifi/wifi_warehouse_model.h"
#include "network/wifi/wifi_result_model.h"

#include <cstddef>
#include <cstdint>

using namespace quelmar;

namespace {

template<class Model>
void readOne(const WifiResultModel &envelope)
{
    try {
        if (const auto object = envelope.dataObject()) {
            const Model record = Model::fromJson(*object);
            // Writing and reading back must give the same record.
            if (!(Model::fromJson(record.toJson()) == record))
                __builtin_trap();
        }
    } catch (const JsonReadError &) {
    }
}

template<class Model>
void readList(const WifiResultModel &envelope)
{
    readOne<Model>(envelope);
    try {
        const auto records = Model::fromJsonList(envelope.dataList());
        (void)records;
    } catch (const JsonReadError &) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The body as the HTTP client hands it to the app: bytes, read in place into the envelope.
    const QByteArray body(reinterpret_cast<const char *>(data), qsizetype(size));
    WifiResultModel envelope;
    try {
        envelope = WifiResultModel::fromAnswer(body);
    } catch (const JsonReadError &) {
        return 0;
    }
    (void)envelope.isUsable();
    (void)envelope.extra<bool>("changed");
    (void)envelope.extra<QString>("pc_version");

    readOne<WifiUserModel>(envelope);
    readList<WifiWarehouseModel>(envelope);
    readList<WifiInventoryModel>(envelope);
    readOne<WifiProductModel>(envelope);
    readList<WifiCustomerModel>(envelope);
    readList<WifiSupplierModel>(envelope);
    readOne<WifiResolveLocationModel>(envelope);
    readList<WifiPendingOrderModel>(envelope);
    readList<WifiStockCountOrderModel>(envelope);
    readList<WifiStockCountLocationModel>(envelope);
    readList<WifiStockCountItemModel>(envelope);
    readOne<WifiQuickAddMasterModel>(envelope);
    readOne<WifiCdsSnapshotModel>(envelope);
    return 0;
}
