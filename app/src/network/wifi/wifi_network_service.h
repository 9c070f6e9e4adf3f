#pragma once

#include "models/json_model.h"
#include "models/wifi/wifi_cds_poll_result.h"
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
#include "network/http_client.h"
#include "network/wifi/wifi_api_exception.h"
#include "network/wifi/wifi_operation.h"
#include "network/wifi/wifi_result_model.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quelmar {

class RowSink;

class HttpException;
class WifiApiService;
class WifiRestClient;

/**
 * @brief The PC program's operations as the screens call them. No state of its own: make one
 * for every call. Every operation ends with its result, WifiNotConfiguredException before any
 * address is bound, WifiApiException with the text to show, or the JsonReadError of a record
 * field of the wrong type.
 */
class WifiNetworkService
{
public:
    explicit WifiNetworkService(WifiApiService &service);

    /** Whether the PC program answers the connection test, through the probe client; never fails. */
    QCoro::Task<bool> testConnection() const;
    /** The same test, given up (answering false) once @p cancel is cancelled. */
    QCoro::Task<bool> testConnection(QPointer<HttpCancelToken> cancel) const;

    QCoro::Task<WifiUserModel> login(QString userCode, QString password) const;
    QCoro::Task<std::vector<WifiWarehouseModel>> getWarehouses() const;
    /** Rows of all warehouses. */
    QCoro::Task<std::vector<WifiInventoryModel>> getStockBalanceSummary() const;
    QCoro::Task<std::vector<WifiInventoryModel>> getActiveItemList() const;
    QCoro::Task<std::vector<WifiInventoryModel>> getStockBalanceByItemLocation(QString warehouseCode, QString itemCode) const;
    QCoro::Task<std::vector<WifiInventoryModel>> getInventoryByItemCode(QString warehouseCode, QString itemCode) const;
    /** None when the PC program knows no product for the barcode. A @p cancel token gives the read up. */
    QCoro::Task<std::optional<WifiProductModel>> getProductByBarcode(QString barcode,
                                                                    QPointer<HttpCancelToken> cancel = {}) const;
    /** None unless the PC program proposes a location with a code. */
    QCoro::Task<std::optional<WifiResolveLocationModel>> receiveResolveLocation(QString warehouseCode, QString itemCode) const;
    QCoro::Task<std::vector<WifiCustomerModel>> getCustomers() const;
    QCoro::Task<std::vector<WifiSupplierModel>> getSuppliers() const;

    /** A @p cancel token gives the read up (it then fails). */
    QCoro::Task<std::vector<WifiPendingOrderModel>> getPendingOrders(QString deviceId, QString docType, QString warehouseCode,
                                                                     QPointer<HttpCancelToken> cancel = {}) const;
    /** The new order's number; "" when the PC program sent none. @p items are the caller's line objects. */
    QCoro::Task<QString> createPendingOrder(std::optional<QString> customerCode, QString deviceId, QString docType, Json items,
                                            QString remark, std::optional<QString> supplierCode, QString userCode,
                                            QString warehouseCode) const;
    QCoro::Task<> cancelPendingOrder(QString orderNo, QString deviceId) const;

    QCoro::Task<std::vector<WifiStockCountLocationModel>> getMasterLocations(QString warehouseCode) const;
    /** The dates go as the caller formatted them. */
    QCoro::Task<std::vector<WifiStockCountOrderModel>> stockCountGetOrders(QString fromDate, QString toDate, QString warehouseCode) const;
    QCoro::Task<std::vector<WifiStockCountLocationModel>> stockCountGetLocations(QString orderNumber, QString warehouseCode) const;
    QCoro::Task<std::vector<WifiStockCountItemModel>> stockCountGetItems(QString locationCode, QString orderNumber, QString warehouseCode) const;
    /** None when the code is no item of the document at that location. A @p cancel token gives the read up. */
    QCoro::Task<std::optional<WifiStockCountItemModel>> stockCountGetItemByBarcode(QString scannedCode, QString locationCode,
                                                                                  QString orderNumber, QString warehouseCode,
                                                                                  QPointer<HttpCancelToken> cancel = {}) const;
    /** The saved line as the PC program now holds it. */
    QCoro::Task<std::optional<WifiStockCountItemModel>> stockCountSaveCount(QString countBy, QString deviceId, QString itemCode,
                                                                           QString locationCode, QString orderNumber, double countQty,
                                                                           QString warehouseCode) const;
    QCoro::Task<std::optional<WifiStockCountItemModel>> stockCountSaveExcess(QString countBy, QString deviceId, QString itemCode,
                                                                            QString locationCode, QString orderNumber, double countQty,
                                                                            QString warehouseCode) const;

    /** The default master (nothing allowed) when the answer has no data object. */
    QCoro::Task<WifiQuickAddMasterModel> quickAddGetMasterData(QString deviceId, QString userCode) const;
    /** The code the PC program gave the item, else the code sent. */
    QCoro::Task<QString> quickAddCreateItem(double cost, QString deviceId, QString itemCode, QString description2,
                                            QString itemGroupCode, QString itemName, double price, QString unitCode,
                                            QString userCode) const;
    /** @p imageBase64 as made by WifiImageUpload::toBase64. */
    QCoro::Task<> updateProductImage(QString itemCode, QString imageBase64) const;

    QCoro::Task<WifiCdsPollResult> customerDisplayGetState(qint64 lastVersion) const;

    /** The operation's own failure text: shown when neither the PC program nor the transport gives one. */
    static QString failureTextOf(WifiOp op);

    /** The device name sent with every pending order. */
    static QString deviceName() { return QStringLiteral("Quelmar Mobile"); }

private:
    template<class T> using Mapper = std::function<T(WifiResultModel)>;
    using Api = std::shared_ptr<const WifiRestClient>;

    /** Sends one operation and maps a usable envelope; every other failure becomes WifiApiException. */
    template<class T>
    static QCoro::Task<T> _call(Api api, WifiOp op, Json params, Mapper<T> mapper, QPointer<HttpCancelToken> cancel = {});
    static QCoro::Task<> _callDiscarding(Api api, WifiOp op, Json params);
    static QCoro::Task<WifiResultModel> _envelope(Api api, WifiOp op, Json params, std::shared_ptr<RowSink> rows = {},
                                                  QPointer<HttpCancelToken> cancel = {});
    /** A list operation: the rows of the data read straight from the answer into records. */
    template<class Model>
    static QCoro::Task<std::vector<Model>> _rows(Api api, WifiOp op, Json params, QPointer<HttpCancelToken> cancel = {});
    static QCoro::Task<bool> _probe(Api probe, QPointer<HttpCancelToken> cancel = {});
    /** The Thai text of a transport failure; the fallback for cancelled and unknown failures. */
    static QString _networkMessage(const HttpException &failure, const QString &fallback);
    /** What a transport failure tells of the work the request asked for. */
    static WifiApiException::Outcome outcomeOf(const HttpException &failure);

    static Json stockCountSaveQuery(QString countBy, QString deviceId, QString itemCode, QString locationCode,
                                    QString orderNumber, double countQty, QString warehouseCode);

    WifiApiService *m_service;
};

} // namespace quelmar
