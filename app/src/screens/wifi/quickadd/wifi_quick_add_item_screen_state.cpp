/*
 * Drives the quick add page. It loads the units, groups and permissions when the page opens, and
 * turns a scanned code the PC program does not know into the code waiting in the form. It saves
 * the form through ItemCreation and uploads any photo once the item exists. Only one code waits at
 * a time: another scan is refused until the form is saved or dropped. _save copies the form into
 * locals before its first network await, so edits made while the PC program answers do not change
 * what is sent.
 */
#include "wifi_quick_add_item_screen_state.h"

#include "app/app_context.h"
#include "app/dialogs.h"
#include "app/navigator.h"
#include "config/wifi_config.h"
#include "core/sound/beep_player.h"
#include "text/typed_figure.h"
#include "pictures/wifi_image_upload.h"
#include "network/wifi/wifi_network_service.h"
#include "providers/app_state.h"
#include "screens/wifi/photo_pick.h"
#include "screens/wifi/quickadd/item_creation.h"
#include "app/check_alert.h"
#include "app/stoppable_wait.h"
#include "theme/app_tokens.h"

#include <QPointer>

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
std::vector<FormOption> optionsOf(const std::vector<Record> &records, std::optional<QString> Record::*code)
{
    // record.*code reads the member passed in, for example &WifiUnitModel::unitCode; a unit coded
    // "PCS" with an empty description gives value "PCS" and text "PCS".
    std::vector<FormOption> options;
    for (const Record &record : records) {
        const QString value = (record.*code).value_or(QString());
        QString text = record.description.value_or(QString());
        if (text.isEmpty())
            text = value;
        options.push_back({value, text});
    }
    return options;
}

} // namespace

WifiQuickAddItemScreenState::WifiQuickAddItemScreenState(QObject *parent)
    : ScanningScreenState(Wedge::outsideOtherFields, parent)
{
}

WifiQuickAddItemScreenState::~WifiQuickAddItemScreenState() = default;

void WifiQuickAddItemScreenState::opened()
{
    _loadMaster();
}

std::optional<double> WifiQuickAddItemScreenState::priceOf(const QString &text)
{
    // Only whitespace counts as 0 here, so an empty price field sends 0.
    if (text.trimmed().isEmpty())
        return 0.0;
    const std::optional<double> value = TypedFigure::read(text);
    // Negative figures are refused like unreadable ones, so "-5" gives none and the save stops
    // with a refusal.
    if (!value || *value < 0)
        return std::nullopt;
    return value;
}

void WifiQuickAddItemScreenState::_setNewItemCode(const QString &code)
{
    // The setters emit only on a real change, so writing back the same value raises no signal.
    if (m_newItemCode == code)
        return;
    m_newItemCode = code;
    Q_EMIT newItemCodeChanged();
}

void WifiQuickAddItemScreenState::chooseUnit(const QString &code)
{
    if (m_unitCode == code)
        return;
    m_unitCode = code;
    // The unit and the group share choiceChanged, so both unitCode and groupCode rebind together.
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
    return m_photoSource;
}

void WifiQuickAddItemScreenState::_photoChanged()
{
    // Encodes once per change, so photoSource only hands back the cached address; every change to
    // m_photo must go through here.
    m_photoSource = PhotoPick::dataAddress(m_photo);
    Q_EMIT photoChanged();
}

void WifiQuickAddItemScreenState::removePhoto()
{
    // Without a photo, no signal is raised.
    if (!m_photo)
        return;
    m_photo.reset();
    _photoChanged();
}

void WifiQuickAddItemScreenState::dropNewItemCode()
{
    _setNewItemCode(QString());
}

QCoro::Task<> WifiQuickAddItemScreenState::_loadMaster()
{
    QPointer self(this);
    const CallFailure failure = checkFailureOf(WifiOp::quickAddGetMasterData);
    std::optional<MasterAnswer> answer = co_await guarded(_fetchMaster(), failure);
    // A page gone, or no answer from guarded, ends the load without touching what the page holds.
    if (!self || !answer)
        co_return;
    if (!answer->master) {
        // The master data held before stays.
        m_blockMessage = answer->failure;
        Q_EMIT masterChanged();
        co_return;
    }
    WifiQuickAddMasterModel loaded = std::move(*answer->master);
    // An empty string marks the page usable; a shop that disallows quick add gets
    // notAllowedMessage as the block reason.
    m_blockMessage = loaded.allowQuickAdd ? QString() : notAllowedMessage;
    // Picks the first unit and the first group as defaults, none when a list is empty; _save then
    // refuses with noUnitMessage or noGroupMessage.
    m_unitCode = loaded.units.empty() ? std::nullopt : loaded.units.front().unitCode;
    m_groupCode = loaded.itemGroups.empty() ? std::nullopt : loaded.itemGroups.front().itemGroupCode;
    // m_master is set before the option lists because they are built from its units and groups.
    m_master = std::move(loaded);
    m_unitOptions.setRows(optionsOf(m_master->units, &WifiUnitModel::unitCode));
    m_groupOptions.setRows(optionsOf(m_master->itemGroups, &WifiItemGroupModel::itemGroupCode));
    Q_EMIT masterChanged();
    Q_EMIT choiceChanged();
    // m_blockMessage always has a value here, set just above; the scan field gets focus only when
    // the page is usable.
    if (m_blockMessage->isEmpty())
        focusScanField();
}

QCoro::Task<WifiQuickAddItemScreenState::MasterAnswer> WifiQuickAddItemScreenState::_fetchMaster()
{
    AppContext &context = this->context();
    MasterAnswer answer;
    // Every failure, the device id's included, becomes answer.failure, so _loadMaster shows it as
    // the block reason instead of rethrowing.
    try {
        const QString deviceId = co_await WifiConfig::getDeviceId(context);
        const QString userCode = signedInUserCode(context);
        answer.master = co_await WifiNetworkService(context.wifiApi()).quickAddGetMasterData(deviceId, userCode);
    } catch (...) {
        // A failure is the blocked view's reason, not an alert.
        answer.failure = wifiFailureText(std::current_exception(),
                                         WifiNetworkService::failureTextOf(WifiOp::quickAddGetMasterData));
    }
    co_return answer;
}

QCoro::Task<> WifiQuickAddItemScreenState::_onScan(QString rawCode)
{
    QPointer self(this);
    // A code that is blank once trimmed is ignored silently, with no beep.
    const QString code = rawCode.trimmed();
    if (code.isEmpty())
        co_return;
    AppContext &context = this->context();
    if (!m_newItemCode.isEmpty()) {
        // One new item at a time: the waiting code and its form stay.
        BeepPlayer::instance().failure();
        clearScanField();
        context.dialogs().snackBar(oneAtATimeMessage, 4000);
        co_return;
    }
    setManualTyping(false);
    BeepPlayer::instance().scan();
    // Only an answer of "no product" makes a new item: a failed lookup shows its reason, so no
    // second item is made for a code the shop may already have.
    const CallFailure failure = checkFailureOf(WifiOp::getProductsByBarcode);
    // The outer optional is empty when guarded stopped a failed lookup; the inner one is empty
    // when the PC program has no product under the code.
    std::optional<std::optional<WifiProductModel>> answer = co_await guarded(_lookup(code), failure);
    if (!self)
        co_return;
    if (!answer) {
        // Resetting only while the page is shown keeps focus from moving on a page that is not
        // visible.
        if (isShown())
            _resetScan();
        co_return;
    }
    // A known code becomes no new item; the alert shows its code and first description after
    // alreadyExistsMessage.
    if (const std::optional<WifiProductModel> &found = *answer) {
        BeepPlayer::instance().failure();
        const QString message = alreadyExistsMessage + found->itemCode.value_or(QString()) + u' '
                                + found->itemDescription1.value_or(QString());
        co_await wifiCheckAlert(context, message);
        if (self)
            _resetScan();
        co_return;
    }
    // Only an answer of no product reaches here, making the code the one waiting in the form.
    _setNewItemCode(code);
    clearScanField();
    BeepPlayer::instance().success();
}

void WifiQuickAddItemScreenState::scannedUncertain(const QString &)
{
    _refuseUncertainScan();
}

QCoro::Task<> WifiQuickAddItemScreenState::_refuseUncertainScan()
{
    QPointer self(this);
    BeepPlayer::instance().failure();
    // The code waiting in the form, if any, stays; a field showing the unread code does not.
    clearScanField();
    co_await wifiCheckAlert(context(), uncertainScanMessage);
    // Focus returns to the scan field after the alert only if the page still exists and is shown.
    if (self && isShown())
        focusScanField();
}

QCoro::Task<std::optional<WifiProductModel>> WifiQuickAddItemScreenState::_lookup(QString code)
{
    try {
        co_return co_await WifiNetworkService(context().wifiApi()).getProductByBarcode(code);
    } catch (...) {
        // The failure sound is made here, then the exception is rethrown so that guarded still
        // sees and reports the failure.
        BeepPlayer::instance().failure();
        throw;
    }
}

void WifiQuickAddItemScreenState::_resetScan()
{
    // Unlike _clearForm, this drops only the waiting code; the typed name, prices and photo stay.
    _setNewItemCode(QString());
    clearScanField();
    focusScanField();
}

void WifiQuickAddItemScreenState::_clearForm()
{
    _setNewItemCode(QString());
    clearScanField();
    m_name.clear();
    m_description.clear();
    m_salePrice.clear();
    m_cost.clear();
    Q_EMIT formChanged();
    // removePhoto emits photoChanged only when a photo was held.
    removePhoto();
    // The unit and group stay chosen for the next item.
    focusScanField();
}

QCoro::Task<> WifiQuickAddItemScreenState::_save()
{
    QPointer self(this);
    AppContext &context = this->context();
    const QString name = m_name.trimmed();
    QString missing;
    // Only the first missing field is reported; with no code and no name the alert shows
    // noCodeMessage alone.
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
    // Without the price permission, 0 is sent for both, whatever the fields hold.
    if (allowSetPrice()) {
        const std::optional<double> typedPrice = priceOf(m_salePrice);
        const std::optional<double> typedCost = priceOf(m_cost);
        // A price that does not read is refused, never sent as 0.
        QString refusal;
        // The sale price is checked before the cost, so when both are bad only badPriceMessage
        // shows.
        if (!typedPrice)
            refusal = badPriceMessage;
        else if (!typedCost)
            refusal = badCostMessage;
        if (!refusal.isEmpty()) {
            co_await wifiCheckAlert(context, refusal);
            co_return;
        }
        price = *typedPrice;
        cost = *typedCost;
    }
    const std::optional<QByteArray> photo = m_photo;

    const CallFailure failure = checkFailureOf(WifiOp::quickAddCreateItem);
    std::optional<std::pair<QString, QString>> created =
        co_await guarded(_create(itemCode, name, description, unitCode, groupCode, price, cost, photo), failure);
    // A stopped wait or a failed create leaves the form as typed, to correct and save again.
    if (!self || !created)
        co_return; // everything typed stays, to correct and save again
    BeepPlayer::instance().success();
    AlertRequest done;
    done.color = QColor::fromRgba(AppTokens::success);
    done.icon = QStringLiteral("check_circle");
    // created->second is empty or uploadFailedNote, which begins with its own newline, so it lands
    // on a line after the name.
    done.message = created->first + u'\n' + name + created->second;
    done.title = savedTitle;
    co_await context.dialogs().alert(done);
    if (self)
        _clearForm();
}

QCoro::Task<std::pair<QString, QString>>
WifiQuickAddItemScreenState::_create(QString itemCode, QString name, QString description, QString unitCode,
                                     QString groupCode, double price, double cost, std::optional<QByteArray> photo)
{
    AppContext &context = this->context();
    NewItem item{itemCode, name, description, unitCode, groupCode, price, cost};
    QPointer<StoppableWait> wait(stoppableWait());
    QString createdCode;
    try {
        createdCode = co_await ItemCreation::send(context, std::move(item), std::move(wait));
    } catch (const WaitStopped &) {
        // WaitStopped is rethrown without the failure sound; guarded receives it as it does any
        // other failure.
        throw; // stopped by the worker: no failure
    } catch (...) {
        BeepPlayer::instance().failure();
        throw;
    }
    // The item exists now (made by this save or found from an earlier one); a photo that does not
    // arrive only adds a line to the message.
    QString uploadNote;
    // The item already exists here, so a failed photo upload only adds a note and never fails the
    // save.
    if (photo) {
        bool uploaded = false;
        try {
            const std::optional<QString> base64 = co_await WifiImageUpload::toBase64(*photo);
            // No base64 from WifiImageUpload counts as a failed upload, just like an exception.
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
    co_return std::make_pair(createdCode, uploadNote);
}

QCoro::Task<> WifiQuickAddItemScreenState::_takePhoto()
{
    QPointer self(this);
    // m_picking makes a second tap while the picker is open give nothing at once; a new photo
    // replaces any earlier one.
    std::optional<QByteArray> photo = co_await PhotoPick::pick(this, ImagePicker::Source::camera, m_picking);
    if (!self || !photo)
        co_return;
    m_photo = std::move(photo);
    _photoChanged();
}

} // namespace quelmar
