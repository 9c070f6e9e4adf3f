/*
 * Looks up a product by a scanned or typed barcode and shows its details, its on-hand stock per
 * location in the active warehouse with a total, and its picture. It also lets the user pick a new
 * photo and upload it. _lookup drives _fetch: the product call must succeed, but a failed stock
 * call only leaves the stock unknown. The results are stored in fields and shown through
 * _showResult. The picture is the picked photo if there is one, else the one just uploaded, else
 * the server address built from the first stock row.
 */
#include "wifi_item_info_screen_state.h"

#include "screens/wifi/photo_pick.h"

#include "app/app_context.h"
#include "app/shown_text.h"
#include "app/dialogs.h"
#include "app/navigator.h"
#include "core/sound/beep_player.h"
#include "pictures/network_image_cache.h"
#include "text/safe_number_format.h"
#include "stock/stock_health.h"
#include "stock/stock_location_line.h"
#include "pictures/wifi_image_upload.h"
#include "pictures/wifi_item_image_url.h"
#include "network/wifi/wifi_network_service.h"
#include "providers/app_state.h"
#include "app/check_alert.h"
#include "theme/app_tokens.h"

#include <QPointer>
#include <QUrl>

#include <numeric>

namespace quelmar {

WifiItemInfoScreenState::WifiItemInfoScreenState(QObject *parent)
    : ScanningScreenState(Wedge::outsideOtherFields, parent)
{
}

WifiItemInfoScreenState::~WifiItemInfoScreenState() = default;

void WifiItemInfoScreenState::_clearResult()
{
    m_product.reset();
    m_stockRows.clear();
    m_total.reset();
    m_pickedPhoto.reset();
    m_uploadedPhoto.reset();
    _showResult();
}

QCoro::Task<> WifiItemInfoScreenState::_lookup(QString rawCode)
{
    QPointer self(this);
    const QString code = rawCode.trimmed();
    // A blank code is ignored before anything is shown or played.
    if (code.isEmpty())
        co_return;
    setManualTyping(false);
    showInScanField(code);
    BeepPlayer::instance().scan();

    const CallFailure failure = checkFailureOf(WifiOp::getProductsByBarcode);
    // On failure, guarded shows the alert. _fetch has already played the failure sound and cleared
    // the old result before rethrowing.
    std::optional<ItemLookup> found = co_await guarded(_fetch(code), failure);
    if (!self)
        co_return;
    if (!found) {
        // After a failure only the input is reset; the result was already cleared inside _fetch.
        if (isShown())
            _resetInput();
        co_return;
    }
    m_product = std::move(found->product);
    m_stockRows = std::move(found->stockRows);
    m_total = found->total;
    // A new product drops both the picked and the uploaded photo of the previous product.
    m_pickedPhoto.reset();
    m_uploadedPhoto.reset();
    _showResult();
    _resetInput();
}

void WifiItemInfoScreenState::_resetInput()
{
    clearScanField();
    focusScanField();
}

QCoro::Task<WifiItemInfoScreenState::ItemLookup> WifiItemInfoScreenState::_fetch(QString code)
{
    QPointer self(this);
    AppContext &context = this->context();
    ItemLookup found;
    try {
        found.product = co_await _fetchProduct(code);
    } catch (...) {
        // The sound and the cleared result come with the failure, under its alert.
        BeepPlayer::instance().failure();
        if (self)
            _clearResult();
        throw;
    }
    const auto &warehouse = context.state().wifiWarehouse();
    // With no active warehouse, the stock call gets an empty warehouse code.
    const QString warehouseCode = warehouse ? warehouse->whouseCode.value_or(QString()) : QString();
    try {
        found.stockRows = co_await WifiNetworkService(context.wifiApi())
                              .getInventoryByItemCode(warehouseCode, found.product.itemCode.value_or(QString()));
        // The total is the sum of onhandQty over all rows; for example, 4 and 6.5 give 10.5. No
        // rows gives 0, while a failed call gives no total, which shows as "-".
        found.total = std::accumulate(found.stockRows.begin(), found.stockRows.end(), 0.0,
                                      [](double sum, const WifiInventoryModel &row) { return sum + row.onhandQty; });
    } catch (...) {
        // The product stays; its stock shows as unknown.
        found.stockRows.clear();
        found.total.reset();
    }
    co_return found;
}

QCoro::Task<WifiProductModel> WifiItemInfoScreenState::_fetchProduct(QString code)
{
    std::optional<WifiProductModel> product = co_await WifiNetworkService(context().wifiApi()).getProductByBarcode(code);
    // An empty answer becomes a ShownFailure, so guarded shows the not-found message like any
    // other failure.
    if (!product)
        throw ShownFailure(notFoundMessage);
    co_return std::move(*product);
}

void WifiItemInfoScreenState::_showResult()
{
    m_locationRows.setRows(StockLocationLine::linesOf(m_stockRows));
    _photoChanged();
    Q_EMIT resultChanged();
}

void WifiItemInfoScreenState::_photoChanged()
{
    // A picked photo takes precedence over an uploaded one. With neither, the address is built
    // from an empty optional.
    const std::optional<QByteArray> &photo = m_pickedPhoto ? m_pickedPhoto : m_uploadedPhoto;
    // Encoded once here: the view reads the address on every redraw.
    m_photoSource = PhotoPick::dataAddress(photo);
    Q_EMIT pictureChanged();
}

QCoro::Task<> WifiItemInfoScreenState::_pickImage(ImagePicker::Source source)
{
    QPointer self(this);
    std::optional<QByteArray> photo = co_await PhotoPick::pick(this, source, m_picking);
    // A cancelled pick returns nothing and keeps the current photo.
    if (!self || !photo)
        co_return;
    m_pickedPhoto = std::move(photo);
    _photoChanged();
}

QCoro::Task<> WifiItemInfoScreenState::_saveImage()
{
    QPointer self(this);
    if (!m_product || !m_pickedPhoto)
        co_return;
    AppContext &context = this->context();
    const QString itemCode = m_product->itemCode.value_or(QString());
    // The server address is taken before the upload, so the cache entry evicted is the one that
    // was built for the old picture.
    const std::optional<QString> serverUrl = _serverImageUrl();
    // The picked photo stays on a failure, so saving can be tried again.
    const CallFailure failure{uploadFailedMessage};
    const bool saved = co_await guarded(_upload(itemCode, *m_pickedPhoto, serverUrl), failure);
    if (!saved || !self)
        co_return;
    m_uploadedPhoto = std::move(m_pickedPhoto);
    // The moved-from optional is still engaged, so it is reset explicitly, and only the uploaded
    // photo remains.
    m_pickedPhoto.reset();
    _photoChanged();
    AlertRequest done{QColor::fromRgba(AppTokens::success), QStringLiteral("check_circle"),
                      QStringLiteral("อัพเดทรูปสินค้า ") + itemCode + QStringLiteral(" เรียบร้อย"),
                      QStringLiteral("บันทึกรูปภาพสำเร็จ")};
    co_await context.dialogs().alert(done);
    if (self)
        _resetInput();
}

QCoro::Task<> WifiItemInfoScreenState::_upload(QString itemCode, QByteArray photo, std::optional<QString> serverUrl)
{
    AppContext &context = this->context();
    const std::optional<QString> base64 = co_await WifiImageUpload::toBase64(photo);
    // A photo that cannot be encoded stops the save with its own message, before any network call.
    if (!base64)
        throw ShownFailure(encodeFailedMessage);
    co_await WifiNetworkService(context.wifiApi()).updateProductImage(itemCode, *base64);
    // The next display of the server picture fetches the new one.
    if (serverUrl)
        co_await NetworkImageCache::of(context).evict(QUrl(*serverUrl));
}

std::optional<QString> WifiItemInfoScreenState::_serverImageUrl() const
{
    if (!m_product)
        return std::nullopt;
    // The image flag and date come from the first stock row. With no rows there is no image flag,
    // and the date is absent.
    const bool hasImage = !m_stockRows.empty() && m_stockRows.front().hasImage;
    const std::optional<QString> imageDate = m_stockRows.empty() ? std::nullopt : m_stockRows.front().imageDate;
    return wifiItemImageUrl(context().wifiApi(), hasImage, imageDate, m_product->itemCode);
}

QString WifiItemInfoScreenState::serverPictureAddress() const
{
    // The server address is empty while a local photo is shown, so the view shows only the local
    // one.
    if (m_pickedPhoto || m_uploadedPhoto || !hasContext())
        return {};
    return _serverImageUrl().value_or(QString());
}

QString WifiItemInfoScreenState::description1() const
{
    return m_product ? ShownText::of(m_product->itemDescription1.value_or(QString())) : QString();
}

QString WifiItemInfoScreenState::description2() const
{
    return m_product ? ShownText::of(m_product->itemDescription2.value_or(QString())) : QString();
}

QString WifiItemInfoScreenState::itemCode() const
{
    return m_product ? ShownText::of(m_product->itemCode.value_or(QString())) : QString();
}

QString WifiItemInfoScreenState::stockCaption() const
{
    QString name = hasContext() ? context().state().wifiWarehouseName() : QString();
    if (name.isEmpty())
        name = QStringLiteral("คลังนี้");
    return ShownText::of(QStringLiteral("คงเหลือ (") + ShownText::of(name) + u')');
}

QString WifiItemInfoScreenState::stockValue() const
{
    // The stock shows "-" when it is unknown, for example after a failed stock call.
    return m_total ? SafeNumberFormat::safe(*m_total, qtyPattern) : QStringLiteral("-");
}

QString WifiItemInfoScreenState::stockUnit() const
{
    return m_product ? ShownText::of(m_product->unitName.value_or(QString())) : QString();
}

QColor WifiItemInfoScreenState::stockColor() const
{
    // Without both a total and a product, the plain ink colour is used and no health badge is
    // shown.
    if (!m_total || !m_product)
        return QColor::fromRgba(AppTokens::ink);
    return StockHealth::of(*m_total, m_product->minStock).color();
}

QString WifiItemInfoScreenState::stockBadge() const
{
    if (!m_total || !m_product)
        return {};
    return StockHealth::of(*m_total, m_product->minStock).labelText();
}

QString WifiItemInfoScreenState::priceValue() const
{
    if (!m_product)
        return {};
    // With price levels enabled, a fixed caption replaces the figure, and priceUnit returns empty.
    if (m_product->enablePriceLevel)
        return QStringLiteral("ราคาตามจำนวน");
    return SafeNumberFormat::safe(m_product->priceUnit, pricePattern);
}

QString WifiItemInfoScreenState::priceUnit() const
{
    return m_product && !m_product->enablePriceLevel ? QStringLiteral("บาท") : QString();
}

QString WifiItemInfoScreenState::unitName() const
{
    const QString unit = m_product ? m_product->unitName.value_or(QString()) : QString();
    // An empty unit shows "-" here, while stockUnit shows it empty.
    return unit.isEmpty() ? QStringLiteral("-") : ShownText::of(unit);
}

QString WifiItemInfoScreenState::groupName() const
{
    const QString group = m_product ? m_product->itemGroupName.value_or(QString()) : QString();
    return group.isEmpty() ? QStringLiteral("-") : ShownText::of(group);
}

} // namespace quelmar
