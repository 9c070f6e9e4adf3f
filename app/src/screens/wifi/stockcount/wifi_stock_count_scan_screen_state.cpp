/*
 * Drives the page that counts one storage location. A scan trims the code, looks up the item's
 * line on the PC program for this location, document and warehouse, and shows it as the current
 * item. The quantity then comes from typing, the step buttons, the auto-add-one setting or voice,
 * and _save sends it through CountSubmission. Every item change bumps m_itemRound, and each voice
 * listening round is tagged with it, so words and quantities heard for an earlier item are
 * dropped. After each await the code checks through a QPointer that the object still exists, and
 * usually that the page is still shown, before it touches any state.
 */
#include "wifi_stock_count_scan_screen_state.h"

#include "app/shown_text.h"

#include "app/check_alert.h"
#include "app/app_context.h"
#include "app/navigator.h"
#include "app/stoppable_wait.h"
#include "core/barcode/barcode_settings.h"
#include "core/sound/beep_player.h"
#include "core/voice/voice_qty_input.h"
#include "core/voice/voice_qty_settings.h"
#include "text/safe_number_format.h"
#include "text/typed_figure.h"
#include "pictures/wifi_item_image_url.h"
#include "network/wifi/wifi_network_service.h"
#include "screens/wifi/stockcount/count_submission.h"
#include "screens/wifi/stockcount/stock_count_page_args.h"
#include "theme/app_tokens.h"

#include <QPointer>

#include <initializer_list>

namespace quelmar {

namespace {

// Turns an absent model field into an empty string, so the display helpers treat missing and blank
// the same way.
QString textOf(const std::optional<QString> &text)
{
    return text.value_or(QString());
}

/** The non-empty parts joined by one blank; "-" when none is left. */
QString joinedOrDash(std::initializer_list<QString> parts)
{
    // For example, ("A1", "", "Shelf") gives "A1 Shelf", and ("", "") gives "-".
    QStringList kept;
    for (const QString &part : parts) {
        if (!part.isEmpty())
            kept << part;
    }
    return kept.isEmpty() ? QStringLiteral("-") : kept.join(u' ');
}

/** Lets the voice input finish stopping after its screen has gone. */
QCoro::Task<> releaseVoice(std::unique_ptr<VoiceQtyInput> voice)
{
    // The unique_ptr is moved into this coroutine's frame, so the input stays alive until dispose
    // completes, even though the screen state that owned it may already be destroyed.
    co_await voice->dispose();
}

} // namespace

WifiStockCountScanScreenState::WifiStockCountScanScreenState(QObject *parent)
    : ScanningScreenState(Wedge::anywhere, parent)
{
}

WifiStockCountScanScreenState::~WifiStockCountScanScreenState()
{
    // closing() moves m_voice out and leaves it null, so closing followed by destruction releases
    // the input only once.
    if (m_voice)
        releaseVoice(std::move(m_voice));
}

void WifiStockCountScanScreenState::opened()
{
    // A fresh voice input is made each time the page opens. Before opening and after closing,
    // m_voice is null, and listening returns without doing anything.
    m_voice = std::make_unique<VoiceQtyInput>(context().registry());
}

void WifiStockCountScanScreenState::closing()
{
    if (m_voice)
        releaseVoice(std::move(m_voice));
}

QString WifiStockCountScanScreenState::overMaximumMessage(int maximum)
{
    return invalidQtyMessage + QStringLiteral("\nจำนวนต้องไม่เกิน ") + QString::number(maximum) + u'!';
}

void WifiStockCountScanScreenState::setOrder(const QVariantMap &order)
{
    // Equal maps return early, so QML rebinding the same arguments neither re-parses them nor
    // emits argsChanged.
    if (m_orderArg == order)
        return;
    m_orderArg = order;
    // The raw map is kept for the item list page, and the typed record feeds the requests and the
    // captions.
    m_order = stockCountRecordOf<WifiStockCountOrderModel>(order);
    Q_EMIT argsChanged();
}

void WifiStockCountScanScreenState::setLocation(const QVariantMap &location)
{
    if (m_locationArg == location)
        return;
    m_locationArg = location;
    m_location = stockCountRecordOf<WifiStockCountLocationModel>(location);
    Q_EMIT argsChanged();
}

QString WifiStockCountScanScreenState::warehouseText() const
{
    // The location's warehouse code wins, and the document's code is used only when the location
    // has none. The name always comes from the location.
    QString code = textOf(m_location.warehouseCode);
    if (code.isEmpty())
        code = textOf(m_order.warehouseCode);
    return ShownText::of(joinedOrDash({ShownText::of(code), ShownText::of(textOf(m_location.warehouseName))}));
}

QString WifiStockCountScanScreenState::locationText() const
{
    return ShownText::of(joinedOrDash({ShownText::of(textOf(m_location.locationCode)), ShownText::of(textOf(m_location.locationName))}));
}

// The current item.

void WifiStockCountScanScreenState::setItem(std::optional<WifiStockCountItemModel> item)
{
    m_item = std::move(item);
    // Every change bumps the round, including clearing to no item, so voice callbacks tagged with
    // an older round are ignored.
    ++m_itemRound;
    Q_EMIT itemChanged();
}

QString WifiStockCountScanScreenState::itemCode() const
{
    return m_item ? textOf(m_item->itemCode) : QString();
}

QString WifiStockCountScanScreenState::itemName() const
{
    return m_item ? textOf(m_item->itemDescription1) : QString();
}

QString WifiStockCountScanScreenState::groupName() const
{
    return m_item ? textOf(m_item->groupName) : QString();
}

QString WifiStockCountScanScreenState::pictureAddress() const
{
    // There is no picture address until the state has a context.
    if (!m_item || !hasContext())
        return {};
    return wifiItemImageUrl(context().wifiApi(), m_item->hasImage, m_item->imageDate, m_item->itemCode).value_or(QString());
}

QString WifiStockCountScanScreenState::onhandText() const
{
    return m_item ? SafeNumberFormat::safe(m_item->onhandQty, qtyPattern) : QString();
}

QString WifiStockCountScanScreenState::countedText() const
{
    return m_item ? SafeNumberFormat::safe(m_item->countedQty, qtyPattern) : QString();
}

QColor WifiStockCountScanScreenState::countedColor() const
{
    // Counted equal to on-hand, or no item, shows success; fewer shows danger; more shows warning.
    // For example, on-hand 10 and counted 7 gives danger.
    if (!m_item || m_item->countedQty == m_item->onhandQty)
        return QColor::fromRgba(AppTokens::success);
    return QColor::fromRgba(m_item->countedQty < m_item->onhandQty ? AppTokens::danger : AppTokens::warning);
}

QString WifiStockCountScanScreenState::priceText() const
{
    return m_item ? SafeNumberFormat::safe(m_item->priceUnit, pricePattern) : QString();
}

QString WifiStockCountScanScreenState::unitName() const
{
    return m_item ? textOf(m_item->unitName) : QString();
}

void WifiStockCountScanScreenState::setQtyText(const QString &text)
{
    if (m_qtyText == text)
        return;
    m_qtyText = text;
    Q_EMIT qtyTextChanged();
}

// The last save.

QString WifiStockCountScanScreenState::lastSavedName() const
{
    if (!m_lastSaved)
        return {};
    const QString name = textOf(m_lastSaved->itemDescription1);
    return name.isEmpty() ? textOf(m_lastSaved->itemCode) : name;
}

QString WifiStockCountScanScreenState::lastSavedCode() const
{
    return m_lastSaved ? textOf(m_lastSaved->itemCode) : QString();
}

QString WifiStockCountScanScreenState::lastSavedQty() const
{
    // The plus sign marks the amount the last save added; for example, 2.5 shows as "+2.5".
    return m_lastSaved ? u'+' + SafeNumberFormat::safe(m_lastSavedQty, qtyPattern) : QString();
}

QString WifiStockCountScanScreenState::lastSavedUnit() const
{
    return m_lastSaved ? textOf(m_lastSaved->unitName) : QString();
}

// Scanning and saving.

QCoro::Task<> WifiStockCountScanScreenState::_onScan(QString rawCode)
{
    const QString code = rawCode.trimmed();
    // Scans that arrive while a call is busy are dropped, so a new item cannot replace the current
    // one under a pending save.
    if (code.isEmpty() || busy())
        co_return;
    QPointer self(this);
    AppContext &context = this->context();
    setManualTyping(false);
    BeepPlayer::instance().scan();

    const CallFailure failure = checkFailureOf(WifiOp::stockCountGetItemByBarcode, checkTitle);
    auto lookup = WifiNetworkService(context.wifiApi())
                      .stockCountGetItemByBarcode(code, textOf(m_location.locationCode), textOf(m_order.orderNumber),
                                                  textOf(m_order.warehouseCode));
    // The result is nested. An empty outer optional means the call failed, and an empty inner one
    // means the PC program has no line for this code.
    const auto found = co_await guarded(std::move(lookup), failure);
    if (!self)
        co_return;
    if (!found) {
        // Failed (the alert has closed) or the page went.
        if (isShown()) {
            BeepPlayer::instance().failure();
            _resetViewData();
        }
        co_return;
    }
    if (!*found) {
        BeepPlayer::instance().failure();
        co_await showFailure(notFoundMessage, checkTitle);
        if (self)
            _resetViewData();
        co_return;
    }
    // A new item replaces one shown and not saved.
    setItem(**found);
    clearScanField();
    // With auto-add-one, the item is saved at once with quantity 1. There is no focus on the
    // quantity field and no listening.
    if (BarcodeSettings::autoAddOneQty) {
        setQtyText(QStringLiteral("1"));
        co_await _save();
        co_return;
    }
    BeepPlayer::instance().success();
    setQtyText(QString());
    Q_EMIT focusQtyRequested();
    if (VoiceQtySettings::enabled)
        _startListening();
}

QCoro::Task<> WifiStockCountScanScreenState::_save()
{
    // The PC program adds every saved quantity: a second save while one is on its way (Enter
    // pressed twice, a spoken quantity) would count the item twice.
    if (busy())
        co_return;
    QPointer self(this);
    AppContext &context = this->context();
    // A save with no item shows the scan-first alert and then resets the view.
    if (!m_item) {
        co_await showFailure(scanFirstMessage, checkTitle);
        if (self)
            _resetViewData();
        co_return;
    }
    // An unreadable text gives no value and is refused. For example, with a maximum of 999, a
    // typed "1500" is refused with the over-maximum message.
    const std::optional<double> qty = TypedFigure::read(m_qtyText);
    const int maximum = BarcodeSettings::stockCountMaxQty;
    // No lower bound: typed input holds no minus sign, and a negative count that voice wrote
    // into the field goes as it is (the PC program adds it: an over-count corrected).
    QString refusal;
    if (!qty)
        refusal = invalidQtyMessage;
    else if (*qty > maximum)
        refusal = overMaximumMessage(maximum);
    if (!refusal.isEmpty()) {
        BeepPlayer::instance().failure();
        co_await showFailure(refusal, checkTitle);
        // After a refusal the item and the typed text stay as they were, and only the focus
        // returns to the quantity field.
        if (self && isShown())
            Q_EMIT focusQtyRequested();
        co_return;
    }

    // The item is copied before the await, so an item change during the send cannot alter what is
    // shown as last saved.
    const WifiStockCountItemModel item = *m_item;
    const auto &user = context.state().wifiUser();
    CountSave request;
    request.excess = item.isExcess();
    request.warehouseCode = textOf(m_order.warehouseCode);
    request.orderNumber = textOf(m_order.orderNumber);
    request.locationCode = textOf(m_location.locationCode);
    request.itemCode = textOf(item.itemCode);
    request.qty = *qty;
    request.countBy = user ? textOf(user->userCode) : QString();
    request.countedBefore = item.countedQty;
    const CallFailure failure = checkFailureOf(WifiOp::stockCountSaveCount, checkTitle);
    // A wait that the user stops makes lastCallStopped() true, and then the failure below plays no
    // failure beep.
    QPointer<StoppableWait> wait(stoppableWait());
    const auto saved = co_await guarded(CountSubmission::send(context, std::move(request), std::move(wait)), failure);
    if (!self)
        co_return;
    if (!saved) {
        // The item and the typed quantity stay, so the worker can save again.
        if (isShown()) {
            if (!lastCallStopped())
                BeepPlayer::instance().failure();
            Q_EMIT focusQtyRequested();
        }
        co_return;
    }
    BeepPlayer::instance().success();
    // The last-saved card uses the line the PC program returned when there is one, and otherwise
    // the local copy taken before sending.
    m_lastSaved = saved->line.value_or(item);
    m_lastSavedQty = saved->qty;
    Q_EMIT lastSavedChanged();
    // For example, if an earlier save of 3 turns out to have arrived while the field holds 5, the
    // message reports both figures and the field keeps 5. If the earlier figure equals the typed
    // one, the view resets as after a normal save.
    if (saved->earlierArrived && !sameCountQty(saved->qty, *qty)) {
        // The earlier save arrived, this figure did not go: it stays for the next press.
        setItem(m_lastSaved);
        co_await showFailure(newFigureNotSentMessage(saved->qty, *qty), checkTitle);
        if (self && isShown())
            Q_EMIT focusQtyRequested();
        co_return;
    }
    _resetViewData();
}

QString WifiStockCountScanScreenState::newFigureNotSentMessage(double arrived, double typed)
{
    return QStringLiteral("ยอดนับ +") + SafeNumberFormat::safe(arrived, qtyPattern)
           + QStringLiteral(" ที่บันทึกครั้งก่อนถึงเครื่องคอมพิวเตอร์แล้ว\nจำนวน ") + SafeNumberFormat::safe(typed, qtyPattern)
           + QStringLiteral(" ที่ป้อนใหม่ยังไม่ได้บันทึก กดบันทึกอีกครั้งหากต้องการบันทึกเพิ่ม");
}

void WifiStockCountScanScreenState::_resetViewData()
{
    // Nothing is reset once the page has gone. Otherwise listening stops, the item clears, which
    // bumps the round, and the field is prefilled with 1 when auto-add-one is on.
    if (!isShown())
        return;
    if (m_voice)
        m_voice->stop();
    setItem(std::nullopt);
    _showVoiceMessage(QString());
    setQtyText(BarcodeSettings::autoAddOneQty ? QStringLiteral("1") : QString());
    clearScanField();
    focusScanField();
}

void WifiStockCountScanScreenState::stepQty(int step)
{
    // An unreadable text counts as 0, and a result below 1 is refused. For example, "2" with step
    // -1 gives "1", "1" with step -1 stays, and "abc" with step +1 gives "1". The plain pattern
    // writes the figure without thousands separators.
    const double next = TypedFigure::read(m_qtyText).value_or(0) + step;
    if (next < 1)
        return;
    setQtyText(SafeNumberFormat::safe(next, qtyPlainPattern));
    Q_EMIT focusQtyRequested();
}

bool WifiStockCountScanScreenState::autoAddOne() const
{
    return BarcodeSettings::autoAddOneQty;
}

QCoro::Task<> WifiStockCountScanScreenState::_toggleAutoAddOne()
{
    QPointer self(this);
    // The setting write is awaited, and only then are the view and the focus updated, if the page
    // is still shown.
    co_await BarcodeSettings::setAutoAddOneQty(context().registry(), !BarcodeSettings::autoAddOneQty);
    if (!self || !isShown())
        co_return;
    Q_EMIT settingsChanged();
    focusScanField();
}

void WifiStockCountScanScreenState::openItemList()
{
    QVariantMap args;
    args.insert(QStringLiteral("order"), m_orderArg);
    args.insert(QStringLiteral("location"), m_locationArg);
    // The item list receives the same raw maps this page was given.
    context().navigator().push(QStringLiteral("WifiStockCountItemListScreen"), args);
}

// Voice.

bool WifiStockCountScanScreenState::voiceEnabled() const
{
    return VoiceQtySettings::enabled;
}

bool WifiStockCountScanScreenState::voiceRepeat() const
{
    return VoiceQtySettings::repeatQty;
}

bool WifiStockCountScanScreenState::voiceAutoSave() const
{
    return VoiceQtySettings::autoSave;
}

// Each setter holds the new value in memory before its write ends: shown at once.

void WifiStockCountScanScreenState::setVoiceEnabled(bool on)
{
    VoiceQtySettings::setEnabled(context().registry(), on);
    Q_EMIT settingsChanged();
}

void WifiStockCountScanScreenState::setVoiceRepeat(bool on)
{
    VoiceQtySettings::setRepeatQty(context().registry(), on);
    Q_EMIT settingsChanged();
}

void WifiStockCountScanScreenState::setVoiceAutoSave(bool on)
{
    VoiceQtySettings::setAutoSave(context().registry(), on);
    Q_EMIT settingsChanged();
}

bool WifiStockCountScanScreenState::listening() const
{
    // With no voice input, listening is false.
    return m_voice && m_voice->isListening();
}

void WifiStockCountScanScreenState::_showVoiceMessage(const QString &text)
{
    // Voice messages are dropped while the page is not shown.
    if (!isShown())
        return;
    m_voiceMessage = text;
    Q_EMIT voiceChanged();
}

std::function<void(const QString &)> WifiStockCountScanScreenState::voiceErrorHandler()
{
    QPointer self(this);
    // The callbacks hold only a QPointer, so a callback that arrives after the state is gone does
    // nothing.
    return [self](const QString &message) {
        if (self)
            self->_showVoiceMessage(message);
    };
}

std::function<void(const QString &)> WifiStockCountScanScreenState::heardWordsHandler(quint64 itemRound)
{
    QPointer self(this);
    return [self, itemRound](const QString &words) {
        // Words from an older round are ignored. Empty words clear the line so the hint shows
        // again.
        if (!self || itemRound != self->m_itemRound)
            return;
        self->_showVoiceMessage(words.isEmpty() ? QString() : heardPrefix + words);
    };
}

std::function<void(int)> WifiStockCountScanScreenState::spokenQtyHandler(quint64 itemRound)
{
    QPointer self(this);
    return [self, itemRound](int quantity) {
        if (self)
            self->_takeSpokenQty(itemRound, quantity);
    };
}

QCoro::Task<> WifiStockCountScanScreenState::_startListening()
{
    if (!m_item || !m_voice)
        co_return;
    QPointer self(this);
    // The round is captured before awaiting init, so the check after init can tell whether the
    // item changed meanwhile.
    const quint64 itemRound = m_itemRound;
    // The handlers are locals: GCC 12 can destroy a temporary of an awaited call twice.
    auto onInitError = voiceErrorHandler();
    auto onError = voiceErrorHandler();
    auto onWords = heardWordsHandler(itemRound);
    auto onQty = spokenQtyHandler(itemRound);
    const bool available = co_await m_voice->init(std::move(onInitError));
    if (!self || !isShown())
        co_return;
    if (!available) {
        _showVoiceMessage(voiceUnavailableMessage);
        co_return;
    }
    // The item went or changed while the recogniser was being prepared.
    if (itemRound != m_itemRound)
        co_return;
    _showVoiceMessage(listeningMessage);
    // listen is awaited to its end, and voiceChanged then refreshes the listening property.
    co_await m_voice->listen(std::move(onError), std::move(onWords), std::move(onQty));
    if (self && isShown())
        Q_EMIT voiceChanged();
}

QCoro::Task<> WifiStockCountScanScreenState::_stopListening()
{
    if (!m_voice)
        co_return;
    QPointer self(this);
    co_await m_voice->stop();
    if (self && isShown())
        Q_EMIT voiceChanged();
}

QCoro::Task<> WifiStockCountScanScreenState::_takeSpokenQty(quint64 itemRound, int quantity)
{
    // A quantity is dropped if it comes from an older round, if there is no item, or if the page
    // is hidden.
    if (!isShown() || itemRound != m_itemRound || !m_item)
        co_return;
    QPointer self(this);
    // The spoken figure is written into the field, then read back aloud. The round is checked
    // again after speaking, because the item may have changed during the read-back.
    setQtyText(QString::number(quantity));
    Q_EMIT voiceChanged();
    co_await m_voice->speakQty(quantity);
    if (!self || !isShown() || itemRound != m_itemRound)
        co_return;
    // autoSave is read after the read-back, so a setting change made while it was speaking still
    // applies.
    if (VoiceQtySettings::autoSave)
        co_await _save();
}

} // namespace quelmar
