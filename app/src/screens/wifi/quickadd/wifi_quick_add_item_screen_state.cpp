#include "wifi_quick_add_item_screen_state.h"

#include "app/app_context.h"
#include "app/dialogs.h"
#include "app/navigator.h"
#include "config/wifi_config.h"
#include "core/barcode/barcode_input.h"
#include "core/sound/beep_player.h"
#include "module/wifi_image_upload.h"
#include "network/wifi/wifi_network_service.h"
#include "platform/image_picker.h"
#include "platform/plugin_registry.h"
#include "providers/app_state.h"
#include "screens/wifi/wifi_check_alert.h"
#include "theme/app_tokens.h"
#include "widgets/barcode/scanner_settings_dialog.h"

#include <QDebug>
#include <QPointer>
#include <QVariantMap>

#include <cmath>

namespace quelmar {

namespace {

/** The signed-in user's code, "" without one. */
QString signedInUserCode(AppContext &context)
{
    const auto &user = context.state().wifiUser();
    return user ? user->userCode.value_or(QString()) : QString();
}

/** Entries of a form dropdown: the code as the value, the description (else the code) as the text. */
template<typename Record>
QVariantList optionsOf(const std::vector<Record> &records, std::optional<QString> Record::*code)
{
    QVariantList options;
    for (const Record &record : records) {
        const QString value = (record.*code).value_or(QString());
        QString text = record.description.value_or(QString());
        if (text.isEmpty())
            text = value;
        QVariantMap option;
        option[QStringLiteral("value")] = value;
        option[QStringLiteral("text")] = text;
        options.append(option);
    }
    return options;
}

} // namespace

WifiQuickAddItemScreenState::WifiQuickAddItemScreenState(QObject *parent)
    : ScanningScreenState(parent)
{
}

WifiQuickAddItemScreenState::~WifiQuickAddItemScreenState() = default;

void WifiQuickAddItemScreenState::opened()
{
    _loadMaster();
}

double WifiQuickAddItemScreenState::priceOf(const QString &text)
{
    bool ok = false;
    // C-locale reading: "1,250" is not a number here, and neither are "nan" and "inf", which
    // would reach the PC program as JSON null.
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

void WifiQuickAddItemScreenState::_setNewItemCode(const QString &code)
{
    if (m_newItemCode == code)
        return;
    m_newItemCode = code;
    Q_EMIT newItemCodeChanged();
}

QVariantList WifiQuickAddItemScreenState::unitOptions() const
{
    return m_master ? optionsOf(m_master->units, &WifiUnitModel::unitCode) : QVariantList();
}

QVariantList WifiQuickAddItemScreenState::groupOptions() const
{
    return m_master ? optionsOf(m_master->itemGroups, &WifiItemGroupModel::itemGroupCode) : QVariantList();
}

void WifiQuickAddItemScreenState::chooseUnit(const QString &code)
{
    if (m_unitCode == code)
        return;
    m_unitCode = code;
    Q_EMIT choiceChanged();
}

void WifiQuickAddItemScreenState::chooseGroup(const QString &code)
{
    if (m_groupCode == code)
        return;
    m_groupCode = code;
    Q_EMIT choiceChanged();
}

void WifiQuickAddItemScreenState::setName(const QString &text)
{
    if (m_name == text)
        return;
    m_name = text;
    Q_EMIT formChanged();
}

void WifiQuickAddItemScreenState::setDescription(const QString &text)
{
    if (m_description == text)
        return;
    m_description = text;
    Q_EMIT formChanged();
}

void WifiQuickAddItemScreenState::setSalePrice(const QString &text)
{
    if (m_salePrice == text)
        return;
    m_salePrice = text;
    Q_EMIT formChanged();
}

void WifiQuickAddItemScreenState::setCost(const QString &text)
{
    if (m_cost == text)
        return;
    m_cost = text;
    Q_EMIT formChanged();
}

QString WifiQuickAddItemScreenState::photoSource() const
{
    if (!m_photo)
        return {};
    return QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(m_photo->toBase64());
}

void WifiQuickAddItemScreenState::removePhoto()
{
    if (!m_photo)
        return;
    m_photo.reset();
    Q_EMIT photoChanged();
}

void WifiQuickAddItemScreenState::dropNewItemCode()
{
    _setNewItemCode(QString());
}

QCoro::Task<> WifiQuickAddItemScreenState::_loadMaster()
{
    QPointer self(this);
    AppContext &context = this->context();
    setBusy(true);
    WifiQuickAddMasterModel loaded;
    std::exception_ptr failure;
    try {
        const QString deviceId = co_await WifiConfig::getDeviceId(context);
        const QString userCode = signedInUserCode(context);
        loaded = co_await WifiNetworkService(context.wifiApi()).quickAddGetMasterData(deviceId, userCode);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    setBusy(false);
    if (failure) {
        // The master data held before stays; only the reason changes.
        m_blockMessage = wifiFailureText(failure, masterFailedMessage);
        Q_EMIT masterChanged();
        co_return;
    }
    m_blockMessage = loaded.allowQuickAdd ? QString() : notAllowedMessage;
    m_unitCode = loaded.units.empty() ? std::nullopt : loaded.units.front().unitCode;
    m_groupCode = loaded.itemGroups.empty() ? std::nullopt : loaded.itemGroups.front().itemGroupCode;
    m_master = std::move(loaded);
    Q_EMIT masterChanged();
    Q_EMIT choiceChanged();
    if (m_blockMessage->isEmpty())
        Q_EMIT focusScanRequested();
}

QCoro::Task<> WifiQuickAddItemScreenState::_onScan(QString rawCode)
{
    QPointer self(this);
    const QString code = rawCode.trimmed();
    if (code.isEmpty())
        co_return;
    AppContext &context = this->context();
    if (!m_newItemCode.isEmpty()) {
        // One new item at a time: the waiting code and its form stay.
        BeepPlayer::instance().failure();
        Q_EMIT clearScanRequested();
        context.dialogs().snackBar(oneAtATimeMessage, 4000);
        co_return;
    }
    setManualTyping(false);
    setBusy(true);
    BeepPlayer::instance().scan();

    std::optional<WifiProductModel> found;
    try {
        found = co_await WifiNetworkService(context.wifiApi()).getProductByBarcode(code);
    } catch (...) {
        // A failed lookup counts as "not known": the PC program still refuses a duplicate on create.
        found.reset();
    }
    if (!self)
        co_return;
    setBusy(false);
    if (found) {
        BeepPlayer::instance().failure();
        const QString message = alreadyExistsMessage + found->itemCode.value_or(QString()) + u' '
                                + found->itemDescription1.value_or(QString());
        co_await wifiCheckAlert(context, message);
        if (self)
            _resetScan();
        co_return;
    }
    _setNewItemCode(code);
    Q_EMIT clearScanRequested();
    BeepPlayer::instance().success();
}

void WifiQuickAddItemScreenState::_resetScan()
{
    _setNewItemCode(QString());
    Q_EMIT clearScanRequested();
    Q_EMIT focusScanRequested();
}

void WifiQuickAddItemScreenState::_clearForm()
{
    _setNewItemCode(QString());
    Q_EMIT clearScanRequested();
    m_name.clear();
    m_description.clear();
    m_salePrice.clear();
    m_cost.clear();
    Q_EMIT formChanged();
    removePhoto();
    // The unit and group stay chosen for the next item.
    Q_EMIT focusScanRequested();
}

QCoro::Task<> WifiQuickAddItemScreenState::_save()
{
    QPointer self(this);
    AppContext &context = this->context();
    const QString name = m_name.trimmed();
    QString missing;
    if (m_newItemCode.isEmpty())
        missing = noCodeMessage;
    else if (name.isEmpty())
        missing = noNameMessage;
    else if (!m_unitCode || m_unitCode->isEmpty())
        missing = noUnitMessage;
    else if (!m_groupCode || m_groupCode->isEmpty())
        missing = noGroupMessage;
    if (!missing.isEmpty()) {
        co_await wifiCheckAlert(context, missing);
        co_return;
    }

    // What is sent is read now; the form may change while the PC program answers.
    const QString itemCode = m_newItemCode;
    const QString description = m_description.trimmed();
    const QString unitCode = *m_unitCode;
    const QString groupCode = *m_groupCode;
    double price = 0;
    double cost = 0;
    if (allowSetPrice()) {
        price = priceOf(m_salePrice);
        cost = priceOf(m_cost);
    }
    const std::optional<QByteArray> photo = m_photo;
    setBusy(true);

    QString createdCode;
    std::exception_ptr failure;
    try {
        const QString deviceId = co_await WifiConfig::getDeviceId(context);
        const QString userCode = signedInUserCode(context);
        createdCode = co_await WifiNetworkService(context.wifiApi())
                          .quickAddCreateItem(cost, deviceId, itemCode, description, groupCode, name, price, unitCode,
                                              userCode);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure) {
        // Everything typed stays, to correct and save again.
        BeepPlayer::instance().failure();
        setBusy(false);
        const QString message = wifiFailureText(failure, createFailedMessage);
        co_await wifiCheckAlert(context, message);
        co_return;
    }

    // The item exists now; a photo that does not arrive only adds a line to the message.
    QString uploadNote;
    if (photo) {
        bool uploaded = false;
        try {
            const std::optional<QString> base64 = co_await WifiImageUpload::toBase64(*photo);
            if (base64) {
                co_await WifiNetworkService(context.wifiApi()).updateProductImage(createdCode, *base64);
                uploaded = true;
            }
        } catch (...) {
            uploaded = false;
        }
        if (!uploaded)
            uploadNote = uploadFailedNote;
    }
    if (!self)
        co_return;
    BeepPlayer::instance().success();
    setBusy(false);
    AlertRequest done;
    done.color = QColor::fromRgba(AppTokens::success);
    done.icon = QStringLiteral("check_circle");
    done.message = createdCode + u'\n' + name + uploadNote;
    done.title = savedTitle;
    co_await context.dialogs().alert(done);
    if (self)
        _clearForm();
}

QCoro::Task<> WifiQuickAddItemScreenState::_takePhoto()
{
    QPointer self(this);
    AppContext &context = this->context();
    std::optional<QByteArray> bytes;
    bool failed = false;
    try {
        bytes = co_await context.registry().service<ImagePicker>().pickImage(ImagePicker::Source::camera, 1600, 90);
    } catch (const std::exception &e) {
        qDebug() << "image picker failed:" << e.what();
        failed = true;
    }
    if (!self)
        co_return;
    if (failed) {
        co_await wifiCheckAlert(context, cameraFailedMessage);
        co_return;
    }
    if (!bytes || bytes->isEmpty())
        co_return; // cancelled
    m_photo = std::move(bytes);
    Q_EMIT photoChanged();
}

} // namespace quelmar
