#include "wifi_item_info_screen_state.h"

#include "app/app_context.h"
#include "app/dialogs.h"
#include "app/navigator.h"
#include "core/barcode/barcode_input.h"
#include "core/sound/beep_player.h"
#include "module/network_image_cache.h"
#include "module/safe_number_format.h"
#include "module/stock_health.h"
#include "module/wifi_image_upload.h"
#include "module/wifi_item_image_url.h"
#include "network/wifi/wifi_network_service.h"
#include "platform/plugin_registry.h"
#include "providers/app_state.h"
#include "screens/wifi/wifi_check_alert.h"
#include "theme/app_tokens.h"
#include "widgets/barcode/scanner_settings_dialog.h"

#include <QDebug>
#include <QPointer>
#include <QUrl>

#include <cmath>
#include <numeric>

namespace quelmar {

WifiItemInfoScreenState::WifiItemInfoScreenState(QObject *parent)
    : ScanningScreenState(parent)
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
    Q_EMIT resultChanged();
    Q_EMIT pictureChanged();
}

QCoro::Task<> WifiItemInfoScreenState::_lookup(QString rawCode)
{
    QPointer self(this);
    const QString code = rawCode.trimmed();
    if (code.isEmpty())
        co_return;
    AppContext &context = this->context();
    setManualTyping(false);
    setBusy(true);
    Q_EMIT showCodeRequested(code);
    BeepPlayer::instance().scan();

    std::optional<WifiProductModel> found;
    std::exception_ptr failure;
    try {
        found = co_await WifiNetworkService(context.wifiApi()).getProductByBarcode(code);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure || !found) {
        BeepPlayer::instance().failure();
        setBusy(false);
        _clearResult();
        // GCC 12 mis-evaluates a conditional inside an awaited call's arguments: decide first.
        QString message = notFoundMessage;
        if (failure)
            message = wifiFailureText(failure, lookupFailedMessage);
        co_await wifiCheckAlert(context, message);
        if (self)
            _resetInput();
        co_return;
    }
    m_product = std::move(found);
    m_pickedPhoto.reset();
    m_uploadedPhoto.reset();
    m_stockRows.clear();
    m_total.reset();
    Q_EMIT resultChanged();
    Q_EMIT pictureChanged();
    co_await _loadInventory(*m_product);
}

QCoro::Task<> WifiItemInfoScreenState::_loadInventory(WifiProductModel product)
{
    QPointer self(this);
    AppContext &context = this->context();
    const auto &warehouse = context.state().wifiWarehouse();
    const QString warehouseCode = warehouse ? warehouse->whouseCode.value_or(QString()) : QString();
    std::vector<WifiInventoryModel> rows;
    bool loaded = true;
    try {
        rows = co_await WifiNetworkService(context.wifiApi())
                   .getInventoryByItemCode(warehouseCode, product.itemCode.value_or(QString()));
    } catch (...) {
        loaded = false; // the product stays; its stock shows as unknown
    }
    if (!self)
        co_return;
    m_stockRows = std::move(rows);
    if (loaded) {
        m_total = std::accumulate(m_stockRows.begin(), m_stockRows.end(), 0.0,
                                  [](double sum, const WifiInventoryModel &row) { return sum + row.onhandQty; });
    } else {
        m_total.reset();
    }
    setBusy(false);
    Q_EMIT resultChanged();
    Q_EMIT pictureChanged();
    _resetInput();
}

QCoro::Task<> WifiItemInfoScreenState::_pickImage(ImagePicker::Source source)
{
    QPointer self(this);
    AppContext &context = this->context();
    std::optional<QByteArray> bytes;
    bool failed = false;
    try {
        bytes = co_await context.registry().service<ImagePicker>().pickImage(source, 1600, 90);
    } catch (const std::exception &e) {
        qDebug() << "image picker failed:" << e.what();
        failed = true;
    }
    if (!self)
        co_return;
    if (failed) {
        const QString message = source == ImagePicker::Source::camera ? cameraFailedMessage : libraryFailedMessage;
        co_await wifiCheckAlert(context, message);
        co_return;
    }
    if (!bytes || bytes->isEmpty())
        co_return; // cancelled
    m_pickedPhoto = std::move(bytes);
    Q_EMIT pictureChanged();
}

QCoro::Task<> WifiItemInfoScreenState::_saveImage()
{
    QPointer self(this);
    if (!m_product || !m_pickedPhoto)
        co_return;
    AppContext &context = this->context();
    const QString itemCode = m_product->itemCode.value_or(QString());
    const std::optional<QString> serverUrl = _serverImageUrl();
    setBusy(true);

    std::exception_ptr failure;
    bool encoded = true;
    try {
        const std::optional<QString> base64 = co_await WifiImageUpload::toBase64(*m_pickedPhoto);
        if (!base64) {
            encoded = false;
        } else {
            co_await WifiNetworkService(context.wifiApi()).updateProductImage(itemCode, *base64);
            // The next display of the server picture fetches the new one.
            if (self && serverUrl)
                co_await NetworkImageCache::of(context).evict(QUrl(*serverUrl));
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    setBusy(false);
    if (!encoded) {
        co_await wifiCheckAlert(context, encodeFailedMessage);
        co_return;
    }
    if (failure) {
        // The picked photo stays, so saving can be tried again.
        co_await wifiCheckAlert(context, wifiFailureText(failure, uploadFailedMessage));
        co_return;
    }
    m_uploadedPhoto = std::move(m_pickedPhoto);
    m_pickedPhoto.reset();
    Q_EMIT pictureChanged();
    AlertRequest done{QColor::fromRgba(AppTokens::success), QStringLiteral("check_circle"),
                      QStringLiteral("อัพเดทรูปสินค้า ") + itemCode + QStringLiteral(" เรียบร้อย"),
                      QStringLiteral("บันทึกรูปภาพสำเร็จ")};
    co_await context.dialogs().alert(done);
    if (self)
        _resetInput();
}

std::optional<QString> WifiItemInfoScreenState::_serverImageUrl() const
{
    if (!m_product)
        return std::nullopt;
    const bool hasImage = !m_stockRows.empty() && m_stockRows.front().hasImage;
    const std::optional<QString> imageDate = m_stockRows.empty() ? std::nullopt : m_stockRows.front().imageDate;
    return wifiItemImageUrl(context().wifiApi(), hasImage, imageDate, m_product->itemCode);
}

QString WifiItemInfoScreenState::photoSource() const
{
    const std::optional<QByteArray> &photo = m_pickedPhoto ? m_pickedPhoto : m_uploadedPhoto;
    if (!photo)
        return {};
    return QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(photo->toBase64());
}

QString WifiItemInfoScreenState::serverPictureAddress() const
{
    if (m_pickedPhoto || m_uploadedPhoto || !hasContext())
        return {};
    return _serverImageUrl().value_or(QString());
}

QString WifiItemInfoScreenState::description1() const
{
    return m_product ? m_product->itemDescription1.value_or(QString()) : QString();
}

QString WifiItemInfoScreenState::description2() const
{
    return m_product ? m_product->itemDescription2.value_or(QString()) : QString();
}

QString WifiItemInfoScreenState::itemCode() const
{
    return m_product ? m_product->itemCode.value_or(QString()) : QString();
}

QString WifiItemInfoScreenState::stockCaption() const
{
    QString name = hasContext() ? context().state().wifiWarehouseName() : QString();
    if (name.isEmpty())
        name = QStringLiteral("คลังนี้");
    return QStringLiteral("คงเหลือ (") + name + u')';
}

QString WifiItemInfoScreenState::stockValue() const
{
    return m_total ? SafeNumberFormat::safe(*m_total, qtyPattern) : QStringLiteral("-");
}

QString WifiItemInfoScreenState::stockUnit() const
{
    return m_product ? m_product->unitName.value_or(QString()) : QString();
}

QColor WifiItemInfoScreenState::stockColor() const
{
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
    return unit.isEmpty() ? QStringLiteral("-") : unit;
}

QString WifiItemInfoScreenState::groupName() const
{
    const QString group = m_product ? m_product->itemGroupName.value_or(QString()) : QString();
    return group.isEmpty() ? QStringLiteral("-") : group;
}

QVariantList WifiItemInfoScreenState::locationRows() const
{
    QVariantList rows;
    for (const auto &row : m_stockRows) {
        QString location = row.locationName.value_or(QString());
        if (location.isEmpty())
            location = row.locationCode.value_or(QString());
        if (location.isEmpty())
            location = QStringLiteral("-");
        QVariantMap map;
        map[QStringLiteral("location")] = location;
        map[QStringLiteral("warehouse")] = row.whouseName.value_or(QString());
        map[QStringLiteral("qty")] = std::isfinite(row.onhandQty) ? SafeNumberFormat::safe(row.onhandQty, qtyPattern)
                                                                  : QStringLiteral("-");
        map[QStringLiteral("color")] = QColor::fromRgba(row.onhandQty > 0 ? AppTokens::success : AppTokens::danger);
        rows.append(map);
    }
    return rows;
}

} // namespace quelmar
