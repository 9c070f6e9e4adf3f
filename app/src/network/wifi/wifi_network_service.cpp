/*
 * Turns each PC program operation into one request through a WifiRestClient and maps the answer
 * for the screens. Every public call fetches the REST client from WifiApiService at call time and
 * builds a JSON body with object(). It then goes through _call (one mapped result), _rows (records
 * read into a sink) or _callDiscarding, and all three run _envelope. _envelope sends the request
 * and turns transport, reading and refusal failures into a WifiApiException carrying display text
 * and an outcome. The connection test goes through _probe on the probe client instead and answers
 * false on any failure.
 */
#include "wifi_network_service.h"

#include "network/http_client.h"
#include "network/wifi/wifi_api_exception.h"
#include "network/wifi/wifi_api_service.h"
#include "network/wifi/wifi_not_configured_exception.h"
#include "network/wifi/wifi_rest_client.h"

#include "models/json_rows.h"

#include <memory>

namespace quelmar {

namespace {

const QString connectFailedText = QStringLiteral(
    "เชื่อมต่อเครื่องคอมพิวเตอร์ไม่ได้\nตรวจสอบว่าอยู่ในวง Wi-Fi เดียวกันและเปิดโปรแกรมบนคอมพิวเตอร์อยู่");
const QString tooSlowText = QStringLiteral("เครื่องคอมพิวเตอร์ตอบกลับช้าเกินไป กรุณาลองใหม่อีกครั้ง");
const QString badCertificateText = QStringLiteral("ใบรับรองความปลอดภัยของเครื่องคอมพิวเตอร์ใช้ไม่ได้");
const QString badResponseText = QStringLiteral("เครื่องคอมพิวเตอร์ตอบกลับผิดพลาด");
const QString noUserText = QStringLiteral("ไม่พบข้อมูลผู้ใช้งาน");

// Json takes the UTF-8 bytes of the QString.
Json text(const QString &value)
{
    return value.toStdString();
}

/** Body parameters in the order given. */
Json object(std::initializer_list<std::pair<const char *, Json>> pairs)
{
    // A key given twice keeps the value given last.
    Json out = Json::object();
    for (const auto &[key, value] : pairs)
        out[key] = value;
    return out;
}

template<class Model>
std::optional<Model> objectOf(WifiResultModel envelope)
{
    // No data object in the envelope gives none. A data object whose fields have the wrong types
    // fails inside Model::fromJson, and that error reaches the caller.
    const auto data = std::move(envelope).dataObject();
    if (!data)
        return std::nullopt;
    return Model::fromJson(*data);
}

} // namespace

WifiNetworkService::WifiNetworkService(WifiApiService &service)
    : m_service(&service)
{
}

QString WifiNetworkService::_networkMessage(const HttpException &failure, const QString &fallback)
{
    using Kind = HttpException::Kind;
    // Only the kind and status are read; the texts are fixed per kind. Example: badResponse with
    // status 502 gives badResponseText followed by " (502)", and without a status just
    // badResponseText.
    switch (failure.kind()) {
    case Kind::connectionTimeout:
    case Kind::connectionError:
        return connectFailedText;
    case Kind::sendTimeout:
    case Kind::receiveTimeout:
        return tooSlowText;
    case Kind::badCertificate:
        return badCertificateText;
    case Kind::badResponse:
        if (const auto status = failure.status())
            return badResponseText + QStringLiteral(" (%1)").arg(*status);
        return badResponseText;
    // A cancelled or unknown failure gets the operation's own text, passed in as fallback.
    case Kind::cancelled:
    case Kind::unknown:
        break;
    }
    return fallback;
}

QString WifiNetworkService::failureTextOf(WifiOp op)
{
    // The operation table's failureText is read as UTF-8.
    return QString::fromUtf8(wifiOperation(op).failureText);
}

QCoro::Task<WifiResultModel> WifiNetworkService::_envelope(Api api, WifiOp op, Json params, std::shared_ptr<RowSink> rows,
                                                          QPointer<HttpCancelToken> cancel)
{
    using Outcome = WifiApiException::Outcome;
    // Computed before sending because every failure branch below may need it.
    const QString fallback = failureTextOf(op);
    std::optional<WifiResultModel> envelope;
    std::optional<QString> failure;
    // Stays notDone unless an HttpException or an unreadable answer sets it, so the catch-all
    // keeps notDone.
    Outcome outcome = Outcome::notDone;
    try {
        // With no address bound the REST client is null, and this exception passes unchanged
        // through the catch below.
        if (!api)
            throw WifiNotConfiguredException();
        envelope = co_await api->send(op, std::move(params), std::move(rows), std::move(cancel));
    } catch (const WifiApiException &) {
        throw;
    } catch (const WifiNotConfiguredException &) {
        throw;
    } catch (const HttpException &e) {
        failure = _networkMessage(e, fallback);
        outcome = outcomeOf(e);
    } catch (const WifiUnreadableAnswer &) {
        failure = fallback;
        outcome = Outcome::unreadable;
    } catch (...) {
        failure = fallback;
    }
    // failure is set only by the handlers above. When it is empty, send returned normally and
    // envelope holds a value.
    if (failure)
        throw WifiApiException(*failure, outcome);
    // The PC program's own message wins over the fallback. Example: a readable envelope with
    // result code "E1" is a refusal (notDone), while a readable one with an empty result code, or
    // an unreadable one, gives unreadable.
    if (!envelope->isUsable()) {
        const QString text = envelope->message.isEmpty() ? fallback : envelope->message;
        // Only an envelope with a result code of its own is the PC program's refusal.
        const bool refusal = envelope->readable && !envelope->resultCode.isEmpty();
        throw WifiApiException(text, refusal ? Outcome::notDone : Outcome::unreadable);
    }
    co_return std::move(*envelope);
}

WifiApiException::Outcome WifiNetworkService::outcomeOf(const HttpException &failure)
{
    using Kind = HttpException::Kind;
    using Outcome = WifiApiException::Outcome;
    // Only the time-outs and failures that can come after the request went out whole mark the work
    // as possibly done.
    switch (failure.kind()) {
    case Kind::receiveTimeout:
        return Outcome::unanswered;
    case Kind::connectionError:
        // Broken after the request went out whole (or mid-answer): the PC program may have acted.
        return failure.requestWentOut() ? Outcome::unanswered : Outcome::notDone;
    case Kind::badResponse:
        // A 5xx is the PC's web server failing, perhaps after the work; an answer too large to
        // take came from a PC program that did answer. Another status (404, a redirect) turned
        // the request away.
        if (const auto status = failure.status())
            return *status >= 500 ? Outcome::unreadable : Outcome::notDone;
        // With no status, only a request that went out whole counts as answered.
        return failure.requestWentOut() ? Outcome::unreadable : Outcome::notDone;
    case Kind::unknown:
        return failure.requestWentOut() ? Outcome::unreadable : Outcome::notDone;
    // These four kinds, along with any kind not listed, fall through to notDone.
    case Kind::connectionTimeout:
    case Kind::sendTimeout:
    case Kind::badCertificate:
    case Kind::cancelled:
        break;
    }
    return Outcome::notDone;
}

template<class T>
QCoro::Task<T> WifiNetworkService::_call(Api api, WifiOp op, Json params, Mapper<T> mapper, QPointer<HttpCancelToken> cancel)
{
    // No sink is passed, so the whole data stays in the envelope for the mapper. A mapper that
    // throws reaches the caller unchanged, because it runs outside _envelope's handlers.
    WifiResultModel envelope = co_await _envelope(std::move(api), op, std::move(params), nullptr, std::move(cancel));
    // A record of the wrong shape reaches the caller as the reading error: the screen names it.
    co_return mapper(std::move(envelope));
}

template<class Model>
QCoro::Task<std::vector<Model>> WifiNetworkService::_rows(Api api, WifiOp op, Json params, QPointer<HttpCancelToken> cancel)
{
    // The sink is shared with the REST client, which fills rows while reading the answer.
    auto rows = std::make_shared<RecordSink<Model>>();
    co_await _envelope(std::move(api), op, std::move(params), rows, std::move(cancel));
    // A row that did not read fails the call only now: a failed result code comes first.
    rows->rethrowFailure();
    // Moved out, because the sink is released when this coroutine ends.
    co_return std::move(rows->rows);
}

QCoro::Task<> WifiNetworkService::_callDiscarding(Api api, WifiOp op, Json params)
{
    // The envelope is dropped; only a failure reaches the caller.
    co_await _envelope(std::move(api), op, std::move(params));
}

QCoro::Task<bool> WifiNetworkService::_probe(Api probe, QPointer<HttpCancelToken> cancel)
{
    // With no address bound, the answer is false and nothing is sent.
    if (!probe)
        co_return false;
    try {
        // The test sends an empty body. A cancelled token, a time-out or any other exception makes
        // the catch below answer false.
        const WifiResultModel envelope = co_await probe->send(WifiOp::testConnectDB, Json::object(), {}, cancel);
        co_return envelope.isUsable();
    } catch (...) {
        co_return false;
    }
}

QCoro::Task<bool> WifiNetworkService::testConnection() const
{
    // The probe REST client is taken at call time, so a rebind before this call is used.
    return _probe(m_service->probeApi());
}

QCoro::Task<bool> WifiNetworkService::testConnection(QPointer<HttpCancelToken> cancel) const
{
    return _probe(m_service->probeApi(), std::move(cancel));
}

// Sign-in, warehouses, stock, products and partners.

QCoro::Task<WifiUserModel> WifiNetworkService::login(QString userCode, QString password) const
{
    // Keys are sent exactly as written here; the PC program reads them by these names.
    Json params = object({{"usercode", text(userCode)}, {"password", text(password)}});
    // A usable envelope without a data object becomes a WifiApiException with the PC program's
    // message, or noUserText when that message is empty, with outcome notDone.
    return _call<WifiUserModel>(m_service->api(), WifiOp::login, std::move(params), [](WifiResultModel envelope) {
                                    const auto data = envelope.dataObject();
                                    if (!data)
                                        throw WifiApiException(envelope.message.isEmpty() ? noUserText : envelope.message);
                                    return WifiUserModel::fromJson(*data);
                                });
}

QCoro::Task<std::vector<WifiWarehouseModel>> WifiNetworkService::getWarehouses() const
{
    // List operations with no filter still send an empty JSON object as the body.
    return _rows<WifiWarehouseModel>(m_service->api(), WifiOp::getWarehouses, Json::object());
}

QCoro::Task<std::vector<WifiInventoryModel>> WifiNetworkService::getStockBalanceSummary() const
{
    return _rows<WifiInventoryModel>(m_service->api(), WifiOp::getStockBalanceSummary, Json::object());
}

QCoro::Task<std::vector<WifiInventoryModel>> WifiNetworkService::getActiveItemList() const
{
    return _rows<WifiInventoryModel>(m_service->api(), WifiOp::getActiveItemList, Json::object());
}

QCoro::Task<std::vector<WifiInventoryModel>> WifiNetworkService::getStockBalanceByItemLocation(QString warehouseCode,
                                                                                               QString itemCode) const
{
    Json params = object({{"warehouse_code", text(warehouseCode)}, {"item_code", text(itemCode)}});
    // This operation and getInventoryByItemCode send the same body; only the WifiOp decides what
    // the PC program returns.
    return _rows<WifiInventoryModel>(m_service->api(), WifiOp::getStockBalanceByItemLocation, std::move(params));
}

QCoro::Task<std::vector<WifiInventoryModel>> WifiNetworkService::getInventoryByItemCode(QString warehouseCode,
                                                                                        QString itemCode) const
{
    Json params = object({{"warehouse_code", text(warehouseCode)}, {"item_code", text(itemCode)}});
    return _rows<WifiInventoryModel>(m_service->api(), WifiOp::getInventoryByItemCode, std::move(params));
}

QCoro::Task<std::optional<WifiProductModel>> WifiNetworkService::getProductByBarcode(QString barcode,
                                                                                   QPointer<HttpCancelToken> cancel) const
{
    Json params = object({{"barcode", text(barcode)}});
    // objectOf is the mapper itself, so no data object means no product found, not a failure.
    return _call<std::optional<WifiProductModel>>(m_service->api(), WifiOp::getProductsByBarcode, std::move(params),
                                                  objectOf<WifiProductModel>, std::move(cancel));
}

QCoro::Task<std::optional<WifiResolveLocationModel>> WifiNetworkService::receiveResolveLocation(QString warehouseCode,
                                                                                                QString itemCode) const
{
    Json params = object({{"warehouse_code", text(warehouseCode)}, {"item_code", text(itemCode)}});
    return _call<std::optional<WifiResolveLocationModel>>(
        m_service->api(), WifiOp::receiveResolveLocation, std::move(params),
        [](WifiResultModel envelope) -> std::optional<WifiResolveLocationModel> {
            // A data object whose location has no code also counts as no proposal.
            auto location = objectOf<WifiResolveLocationModel>(std::move(envelope));
            if (location && location->hasLocation())
                return location;
            return std::nullopt;
        });
}

QCoro::Task<std::vector<WifiCustomerModel>> WifiNetworkService::getCustomers() const
{
    return _rows<WifiCustomerModel>(m_service->api(), WifiOp::getCustomers, Json::object());
}

QCoro::Task<std::vector<WifiSupplierModel>> WifiNetworkService::getSuppliers() const
{
    return _rows<WifiSupplierModel>(m_service->api(), WifiOp::getSuppliers, Json::object());
}

// Pending orders.

QCoro::Task<std::vector<WifiPendingOrderModel>> WifiNetworkService::getPendingOrders(QString deviceId, QString docType,
                                                                                     QString warehouseCode,
                                                                                     QPointer<HttpCancelToken> cancel) const
{
    // The pending-order list is filtered by warehouse, device and document type together.
    Json params = object({{"warehouse_code", text(warehouseCode)}, {"device_id", text(deviceId)}, {"doc_type", text(docType)}});
    return _rows<WifiPendingOrderModel>(m_service->api(), WifiOp::pendingOrderGetList, std::move(params), std::move(cancel));
}

QCoro::Task<QString> WifiNetworkService::createPendingOrder(std::optional<QString> customerCode, QString deviceId,
                                                            QString docType, Json items, QString remark,
                                                            std::optional<QString> supplierCode, QString userCode,
                                                            QString warehouseCode) const
{
    // An absent customer or supplier is sent as an empty string, not left out. Items goes in as
    // the caller built it.
    Json params = object({
        {"DeviceId", text(deviceId)},
        {"DeviceName", text(deviceName())},
        {"WhouseCode", text(warehouseCode)},
        {"UserCode", text(userCode)},
        {"DocType", text(docType)},
        {"CustomerCode", text(customerCode.value_or(QString()))},
        {"SupplierCode", text(supplierCode.value_or(QString()))},
        {"Remark", text(remark)},
        {"Items", std::move(items)},
    });
    return _call<QString>(m_service->api(), WifiOp::pendingOrderCreate, std::move(params), [](WifiResultModel envelope) {
                              // The data is taken as a scalar and turned into text; no data gives
                              // "".
                              return envelope.data ? jsonScalarText(*envelope.data) : QString();
                          });
}

QCoro::Task<> WifiNetworkService::cancelPendingOrder(QString orderNo, QString deviceId) const
{
    Json params = object({{"order_no", text(orderNo)}, {"device_id", text(deviceId)}});
    // Only failure matters here: a refusal or transport error reaches the caller as
    // WifiApiException.
    return _callDiscarding(m_service->api(), WifiOp::pendingOrderCancel, std::move(params));
}

// Stock counting and locations.

QCoro::Task<std::vector<WifiStockCountLocationModel>> WifiNetworkService::getMasterLocations(QString warehouseCode) const
{
    // Stock-count operations use camelCase keys, while the others use snake_case or PascalCase;
    // each body keeps the names its operation reads.
    Json params = object({{"warehouseCode", text(warehouseCode)}});
    return _rows<WifiStockCountLocationModel>(m_service->api(), WifiOp::stockCountGetMasterLocation,
                                                           std::move(params));
}

QCoro::Task<std::vector<WifiStockCountOrderModel>> WifiNetworkService::stockCountGetOrders(QString fromDate, QString toDate,
                                                                                           QString warehouseCode) const
{
    // Dates are sent as text, in whatever format the caller gave.
    Json params = object({{"warehouseCode", text(warehouseCode)}, {"fDate", text(fromDate)}, {"tDate", text(toDate)}});
    return _rows<WifiStockCountOrderModel>(m_service->api(), WifiOp::stockCountGetOrderList, std::move(params));
}

QCoro::Task<std::vector<WifiStockCountLocationModel>> WifiNetworkService::stockCountGetLocations(QString orderNumber,
                                                                                                 QString warehouseCode) const
{
    Json params = object({{"warehouseCode", text(warehouseCode)}, {"stockCountOrder", text(orderNumber)}});
    return _rows<WifiStockCountLocationModel>(m_service->api(), WifiOp::stockCountGetLocationList,
                                                           std::move(params));
}

QCoro::Task<std::vector<WifiStockCountItemModel>> WifiNetworkService::stockCountGetItems(QString locationCode,
                                                                                         QString orderNumber,
                                                                                         QString warehouseCode) const
{
    Json params = object({{"warehouseCode", text(warehouseCode)},
                          {"stockCountOrder", text(orderNumber)},
                          {"locationCode", text(locationCode)}});
    return _rows<WifiStockCountItemModel>(m_service->api(), WifiOp::stockCountGetItemByLocation,
                                                       std::move(params));
}

QCoro::Task<std::optional<WifiStockCountItemModel>> WifiNetworkService::stockCountGetItemByBarcode(QString scannedCode,
                                                                                                  QString locationCode,
                                                                                                  QString orderNumber,
                                                                                                  QString warehouseCode,
                                                                                                  QPointer<HttpCancelToken> cancel) const
{
    Json params = object({{"warehouseCode", text(warehouseCode)},
                          {"stockCountOrder", text(orderNumber)},
                          {"locationCode", text(locationCode)},
                          {"itemCode", text(scannedCode)}});
    // The cancel token reaches send, so a scan can drop a lookup it no longer needs.
    return _call<std::optional<WifiStockCountItemModel>>(m_service->api(), WifiOp::stockCountGetItemByBarcode,
                                                         std::move(params), objectOf<WifiStockCountItemModel>,
                                                         std::move(cancel));
}

Json WifiNetworkService::stockCountSaveQuery(QString countBy, QString deviceId, QString itemCode, QString locationCode,
                                             QString orderNumber, double countQty, QString warehouseCode)
{
    // The quantity goes as a JSON number, and the other fields as strings.
    return object({{"warehouseCode", text(warehouseCode)},
                   {"stockCountOrder", text(orderNumber)},
                   {"locationCode", text(locationCode)},
                   {"itemCode", text(itemCode)},
                   {"countQty", countQty},
                   {"countBy", text(countBy)},
                   {"deviceId", text(deviceId)}});
}

QCoro::Task<std::optional<WifiStockCountItemModel>> WifiNetworkService::stockCountSaveCount(QString countBy, QString deviceId,
                                                                                           QString itemCode,
                                                                                           QString locationCode,
                                                                                           QString orderNumber,
                                                                                           double countQty,
                                                                                           QString warehouseCode) const
{
    // Count and excess send identical bodies; only the WifiOp tells the PC program which save to
    // make.
    Json params = stockCountSaveQuery(countBy, deviceId, itemCode, locationCode, orderNumber, countQty, warehouseCode);
    return _call<std::optional<WifiStockCountItemModel>>(m_service->api(), WifiOp::stockCountSaveCount, std::move(params),
                                                         objectOf<WifiStockCountItemModel>);
}

QCoro::Task<std::optional<WifiStockCountItemModel>> WifiNetworkService::stockCountSaveExcess(QString countBy, QString deviceId,
                                                                                            QString itemCode,
                                                                                            QString locationCode,
                                                                                            QString orderNumber,
                                                                                            double countQty,
                                                                                            QString warehouseCode) const
{
    Json params = stockCountSaveQuery(countBy, deviceId, itemCode, locationCode, orderNumber, countQty, warehouseCode);
    return _call<std::optional<WifiStockCountItemModel>>(m_service->api(), WifiOp::stockCountSaveExcess, std::move(params),
                                                         objectOf<WifiStockCountItemModel>);
}

// Quick add and photos.

QCoro::Task<WifiQuickAddMasterModel> WifiNetworkService::quickAddGetMasterData(QString deviceId, QString userCode) const
{
    Json params = object({{"device_id", text(deviceId)}, {"user_code", text(userCode)}});
    return _call<WifiQuickAddMasterModel>(m_service->api(), WifiOp::quickAddGetMasterData, std::move(params),
                                          [](WifiResultModel envelope) {
                                              // An answer with no data object gives the master
                                              // read from an empty object.
                                              return objectOf<WifiQuickAddMasterModel>(std::move(envelope)).value_or(
                                                  WifiQuickAddMasterModel::fromJson(Json::object()));
                                          });
}

QCoro::Task<QString> WifiNetworkService::quickAddCreateItem(double cost, QString deviceId, QString itemCode,
                                                            QString description2, QString itemGroupCode, QString itemName,
                                                            double price, QString unitCode, QString userCode) const
{
    // ItemDescription3 is always sent as an empty string.
    Json params = object({
        {"DeviceId", text(deviceId)},
        {"UserCode", text(userCode)},
        {"ItemCode", text(itemCode)},
        {"ItemName", text(itemName)},
        {"ItemDescription2", text(description2)},
        {"ItemDescription3", text(QString())},
        {"UnitCode", text(unitCode)},
        {"ItemGroupCode", text(itemGroupCode)},
        {"Price", price},
        {"CostUnit", cost},
    });
    // itemCode is captured by copy because the mapper runs only after the answer arrives, long
    // after this function has returned its task.
    return _call<QString>(m_service->api(), WifiOp::quickAddCreateItem, std::move(params), [itemCode](WifiResultModel envelope) {
                              const auto data = envelope.dataObject();
                              if (data) {
                                  // A missing or null ItemCode falls back to the code that was
                                  // sent. Any other value, even a number, is turned into text.
                                  const auto it = data->find("ItemCode");
                                  if (it != data->end() && !it->is_null())
                                      return jsonScalarText(*it);
                              }
                              return itemCode;
                          });
}

QCoro::Task<> WifiNetworkService::updateProductImage(QString itemCode, QString imageBase64) const
{
    Json params = object({{"ItemCode", text(itemCode)}, {"ImageBase64", text(imageBase64)}});
    return _callDiscarding(m_service->api(), WifiOp::updateProductImage, std::move(params));
}

// Customer display.

QCoro::Task<WifiCdsPollResult> WifiNetworkService::customerDisplayGetState(qint64 lastVersion) const
{
    // The last version seen is sent as a JSON number, so the PC program can report whether
    // anything changed since then.
    Json params = object({{"lastVersion", lastVersion}});
    return _call<WifiCdsPollResult>(m_service->api(), WifiOp::customerDisplayGetState, std::move(params), [](WifiResultModel envelope) {
                                        WifiCdsPollResult result;
                                        // The extras are read before objectOf consumes the
                                        // envelope. A missing "changed" means unchanged, and a
                                        // missing "pc_version" stays empty.
                                        result.changed = envelope.extra<bool>("changed").value_or(false);
                                        result.pcVersion = envelope.extra<QString>("pc_version");
                                        result.snapshot = objectOf<WifiCdsSnapshotModel>(std::move(envelope));
                                        return result;
                                    });
}

} // namespace quelmar
