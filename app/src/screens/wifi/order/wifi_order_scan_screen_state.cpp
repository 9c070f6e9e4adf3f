/*
 * The state behind the order scan screen. A scanned or picked code goes through _lookupProduct. It
 * clears the old location and awaits _fetchLookup under a failure guard. On a found, active
 * product it stores the product, its stock rows and its location, then either adds quantity 1 at
 * once (the auto-add setting) or moves focus to the quantity field. The view properties read those
 * stored members, and the cart properties read the cart of the current kind from app state.
 * _resetViewData returns the screen to an empty scan after each add, failure or cleared field.
 * Leaving with cart lines asks first through the close guard registered in opened(), and empties
 * the cart on yes.
 */
#include "wifi_order_scan_screen_state.h"

#include "app/shown_text.h"

#include "app/app_context.h"
#include "app/dialogs.h"
#include "app/navigator.h"
#include "app/window_close_guard.h"
#include "core/barcode/barcode_settings.h"
#include "core/barcode/barcode_settings_notifier.h"
#include "core/sound/beep_player.h"
#include "text/safe_number_format.h"
#include "network/wifi/wifi_network_service.h"
#include "providers/app_state.h"
#include "providers/wifi/order_cart_provider.h"
#include "screens/wifi/order/order_quantity.h"
#include "screens/wifi/order/order_screen_common.h"
#include "screens/wifi/order/pickers/wifi_location_picker_screen_state.h"
#include "app/check_alert.h"
#include "theme/app_tokens.h"

#include <QPointer>

namespace quelmar {

namespace {

// The text held by an optional, or an empty string when it holds none, so absent model fields read
// as "".
QString textOf(const std::optional<QString> &text)
{
    return text.value_or(QString());
}

/** The receive location the PC program keeps for the item; none when it knows none or cannot
 *  be read (the worker chooses one). */
QCoro::Task<std::optional<WifiResolveLocationModel>> resolveReceiveLocation(AppContext &context, QString warehouseCode,
                                                                            QString itemCode)
{
    std::optional<WifiResolveLocationModel> resolved;
    // Any exception is swallowed, so a location the PC program cannot give leaves the choice to
    // the worker instead of failing the whole lookup.
    try {
        resolved = co_await WifiNetworkService(context.wifiApi()).receiveResolveLocation(warehouseCode, itemCode);
    } catch (...) {
        resolved.reset();
    }
    // A resolved row without a location code counts as none, so the caller never stores an empty
    // code as the chosen location.
    if (resolved && textOf(resolved->locationCode).isEmpty())
        resolved.reset();
    co_return resolved;
}

/** The item's stock rows in the warehouse, in the order sent; none when they cannot be read (the
 *  on-hand figure then reads "-"). */
QCoro::Task<std::optional<std::vector<WifiInventoryModel>>> loadStockRows(AppContext &context, QString warehouseCode,
                                                                          QString itemCode)
{
    std::optional<std::vector<WifiInventoryModel>> rows;
    // Any failure only empties the rows, so an unreadable stock balance costs the on-hand figure
    // and never the scan itself.
    try {
        rows = co_await WifiNetworkService(context.wifiApi()).getStockBalanceByItemLocation(warehouseCode, itemCode);
    } catch (...) {
        rows.reset();
    }
    co_return rows;
}

} // namespace

WifiOrderScanScreenState::WifiOrderScanScreenState(QObject *parent)
    : OrderLocationChoice<ScanningScreenState>(Wedge::anywhere, parent)
{
    // Forwards each settings change as settingsChanged, so autoAddOne is read again by the view
    // even when the setting changed elsewhere.
    connect(&BarcodeSettingsNotifier::instance(), &BarcodeSettingsNotifier::changed, this,
            &WifiOrderScanScreenState::settingsChanged);
}

WifiOrderScanScreenState::~WifiOrderScanScreenState()
{
    // Removes the close guard added in opened(); context() needs a context, hence the check.
    if (hasContext())
        context().closeGuard().remove(this);
}

void WifiOrderScanScreenState::opened()
{
    // Connected on opening rather than in the constructor because cart() needs the context and the
    // kind, which are only known by then.
    connect(&cart(), &OrderCartNotifier::changed, this, [this] {
        Q_EMIT cartChanged();
        // The price row follows the cart's customer.
        Q_EMIT viewChanged();
    });
    // The guard awaits _confirmLeave before the window may close, so closing the window asks the
    // same question as the back button.
    context().closeGuard().add(this, [this] { return _confirmLeave(); });
    // Sent once so the cart properties, read before opening without a context, are read again with
    // the real cart.
    Q_EMIT cartChanged();
}

void WifiOrderScanScreenState::setDocTypeCode(const QString &code)
{
    // switchKind decides whether the code changes the kind; the signal goes out only when it does.
    if (OrderScreen::switchKind(m_docType, code))
        Q_EMIT docTypeChanged();
}

QVariantMap WifiOrderScanScreenState::kind() const
{
    return OrderScreen::kindTexts(*m_docType);
}

void WifiOrderScanScreenState::setQtyText(const QString &text)
{
    if (m_qtyText == text)
        return;
    m_qtyText = text;
    Q_EMIT qtyTextChanged();
}

bool WifiOrderScanScreenState::autoAddOne() const
{
    // Read from the static setting on every call; settingsChanged is what tells the view to read
    // it again.
    return BarcodeSettings::autoAddOneQty;
}

OrderCartNotifier &WifiOrderScanScreenState::cart() const
{
    // Dereferences the cart the app state gives for the kind's code; this needs a context, so
    // getters that may run earlier check hasContext first.
    return *context().state().orderCart(m_docType->code);
}

QString WifiOrderScanScreenState::unknownMessage(const QString &code)
{
    return QStringLiteral("บาร์โค้ด \"") + code
           + QStringLiteral("\" ยังไม่มีในระบบ\nตรวจสอบว่าสแกนถูกตัว หรือเพิ่มสินค้านี้ในโปรแกรม PC ก่อน");
}

QString WifiOrderScanScreenState::inactiveMessage(const QString &itemCode)
{
    return QStringLiteral("สินค้า ") + itemCode + QStringLiteral(" ถูกปิดใช้งานอยู่ จดลงออเดอร์ไม่ได้");
}

QString WifiOrderScanScreenState::leaveMessage(int itemCount)
{
    return QStringLiteral("มีสินค้า ") + QString::number(itemCount)
           + QStringLiteral(" รายการที่ยังไม่ได้ส่งออเดอร์\nออกจากหน้านี้รายการจะหายไป ต้องการออกใช่หรือไม่?");
}

QString WifiOrderScanScreenState::unsettledLeaveMessage(const OrderDocType &kind, int itemCount)
{
    return QStringLiteral("มีสินค้า ") + QString::number(itemCount)
           + QStringLiteral(" รายการที่ส่งออเดอร์ไปแล้วแต่ไม่ได้รับคำตอบ เครื่องคอมพิวเตอร์อาจได้รับออเดอร์นี้ไว้แล้ว\n"
                            "กรุณาดูที่ \"")
           + kind.todayTitle + QStringLiteral("\" ก่อนจดรายการเหล่านี้ใหม่ ต้องการออกใช่หรือไม่?");
}

QString WifiOrderScanScreenState::addedText(const WifiProductModel &product, double qty)
{
    // The first description names the product, falling back to its item code; trimming drops the
    // trailing space when the unit name is absent.
    const QString name = product.itemDescription1 ? *product.itemDescription1 : textOf(product.itemCode);
    return (QStringLiteral("เพิ่ม ") + name + u' ' + SafeNumberFormat::safe(qty, OrderScreen::qtyPattern) + u' '
            + textOf(product.unitName))
        .trimmed();
}

QString WifiOrderScanScreenState::itemCode() const
{
    return m_product ? textOf(m_product->itemCode) : QString();
}

QString WifiOrderScanScreenState::description() const
{
    return m_product ? textOf(m_product->itemDescription1) : QString();
}

QString WifiOrderScanScreenState::groupName() const
{
    if (!m_product)
        return {};
    // Falls back to the group code when the product carries no group name.
    return m_product->itemGroupName ? *m_product->itemGroupName : textOf(m_product->itemGroupCode);
}

QString WifiOrderScanScreenState::unitName() const
{
    return m_product ? textOf(m_product->unitName) : QString();
}

QString WifiOrderScanScreenState::locationLabel() const
{
    return OrderScreen::locationLabel(m_locationCode, m_locationName);
}

double WifiOrderScanScreenState::estimatedPrice() const
{
    if (!m_product)
        return 0;
    // Copies the product's five prices into a scratch cart line so priceFor applies the same rule
    // as real cart lines to the cart's customer; with no context it gets no customer.
    OrderCartLine prices;
    prices.priceUnit = m_product->priceUnit;
    prices.extraPrice1 = m_product->extraPrice1;
    prices.extraPrice2 = m_product->extraPrice2;
    prices.extraPrice3 = m_product->extraPrice3;
    prices.extraPrice4 = m_product->extraPrice4;
    return prices.priceFor(hasContext() ? cart().state().customer : std::nullopt);
}

QString WifiOrderScanScreenState::priceText() const
{
    return SafeNumberFormat::safe(estimatedPrice(), OrderScreen::pricePattern);
}

std::optional<double> WifiOrderScanScreenState::_onhandQty() const
{
    // No rows (unread) gives none, which onhandText shows as "-". Without a chosen location every
    // row counts; with one only its rows do: rows A 5 and B 3 give 3 at B and 8 with no location.
    if (!m_stockRows)
        return std::nullopt;
    double sum = 0;
    for (const WifiInventoryModel &row : *m_stockRows) {
        if (!m_locationCode || row.locationCode == m_locationCode)
            sum += row.onhandQty;
    }
    return sum;
}

QString WifiOrderScanScreenState::onhandCaption() const
{
    // Only kinds without a receive location name the place, and only once one is chosen.
    if (!m_docType->needsReceiveLocation && m_locationCode)
        return QStringLiteral("คงเหลือ (") + locationLabel() + u')';
    return QStringLiteral("คงเหลือ");
}

QString WifiOrderScanScreenState::onhandText() const
{
    const std::optional<double> qty = _onhandQty();
    return qty ? SafeNumberFormat::safe(*qty, OrderScreen::qtyPattern) : QStringLiteral("-");
}

bool WifiOrderScanScreenState::onhandShort() const
{
    const std::optional<double> qty = _onhandQty();
    // Unread stock is never flagged short, and receipt kinds never are; a summed figure of zero or
    // less is.
    return !m_docType->needsReceiveLocation && qty && *qty <= 0;
}

QString WifiOrderScanScreenState::partnerText() const
{
    // Before a context exists there is no cart to read, so the kind's placeholder shows.
    if (!hasContext())
        return m_docType->partnerPlaceholder;
    const OrderCartState &state = cart().state();
    QString text;
    // Receipt kinds show the supplier, others the customer, each by name else code; an empty
    // result falls back to the placeholder.
    if (m_docType->isReceive()) {
        if (state.supplier)
            text = state.supplier->supplierName ? *state.supplier->supplierName : textOf(state.supplier->supplierCode);
    } else if (state.customer) {
        text = state.customer->customerName ? *state.customer->customerName : textOf(state.customer->customerCode);
    }
    return text.isEmpty() ? m_docType->partnerPlaceholder : ShownText::of(text);
}

bool WifiOrderScanScreenState::hasLines() const
{
    return hasContext() && !cart().isEmpty();
}

QString WifiOrderScanScreenState::cartLineText() const
{
    if (!hasLines())
        return QStringLiteral("ยังไม่มีสินค้าในออเดอร์");
    return QStringLiteral("ออเดอร์ ") + QString::number(cart().state().itemCount()) + QStringLiteral(" รายการ");
}

QString WifiOrderScanScreenState::cartSummary() const
{
    if (!hasLines())
        return {};
    const OrderCartState &state = cart().state();
    // Kinds that show prices summarise by estimated total, the others by total quantity.
    if (m_docType->showPrice)
        return QStringLiteral("≈ ") + SafeNumberFormat::safe(state.estimatedTotal(), OrderScreen::pricePattern);
    return QStringLiteral("รวม ") + SafeNumberFormat::safe(state.totalQty(), OrderScreen::qtyPattern);
}

QCoro::Task<OrderLookup> WifiOrderScanScreenState::_fetchLookup(QString code, std::optional<QString> locationCode,
                                                                std::optional<QString> locationName)
{
    // Each request waits for the one before; a page closed meanwhile sends nothing further.
    QPointer self(this);
    // The context, warehouse and location flag are read before the first await, so every later
    // request uses the values current at scan time.
    AppContext &context = this->context();
    const QString warehouse = OrderScreen::warehouseCode(context.state());
    const bool needsLocation = m_docType->needsReceiveLocation;
    OrderLookup lookup;
    lookup.locationCode = std::move(locationCode);
    lookup.locationName = std::move(locationName);
    // Not wrapped: a failure of this request propagates to the guard in _lookupProduct, while the
    // two later reads swallow their own failures.
    lookup.product = co_await WifiNetworkService(context.wifiApi()).getProductByBarcode(code);
    // A page gone or hidden gets what has been read so far and no further requests.
    if (!self || !isShown())
        co_return lookup;
    // A missing product or one without an item code is unknown; an inactive one stops too. Neither
    // asks for location or stock.
    if (!lookup.product || textOf(lookup.product->itemCode).isEmpty()) {
        lookup.outcome = OrderLookup::Outcome::unknown;
        co_return lookup;
    }
    if (!lookup.product->isActive) {
        lookup.outcome = OrderLookup::Outcome::inactive;
        co_return lookup;
    }
    lookup.outcome = OrderLookup::Outcome::found;
    const QString itemCode = textOf(lookup.product->itemCode);
    // Only receipt kinds ask for a location, and only when none came with the pick, so a picked
    // location is kept.
    if (needsLocation && !lookup.locationCode) {
        const std::optional<WifiResolveLocationModel> resolved = co_await resolveReceiveLocation(context, warehouse, itemCode);
        if (!self || !isShown())
            co_return lookup;
        if (resolved) {
            lookup.locationCode = resolved->locationCode;
            lookup.locationName = resolved->locationName;
        }
    }
    lookup.stockRows = co_await loadStockRows(context, warehouse, itemCode);
    if (!self || !isShown())
        co_return lookup;
    // Other kinds without a location take one from the stock rows, when those could be read.
    if (!needsLocation && !lookup.locationCode && lookup.stockRows) {
        if (const auto row = _autoPickLocation(*lookup.stockRows)) {
            lookup.locationCode = row->locationCode;
            lookup.locationName = row->locationName;
        }
    }
    co_return lookup;
}

std::optional<WifiInventoryModel> WifiOrderScanScreenState::_autoPickLocation(const std::vector<WifiInventoryModel> &rows)
{
    const WifiInventoryModel *first = nullptr;
    // Rows with zero or less on hand are skipped. The first default row with stock wins at once,
    // else the first row with stock: A 0 default, B 4, C 2 default gives C; A 0, B 4 gives B; all
    // empty gives none.
    for (const WifiInventoryModel &row : rows) {
        if (row.onhandQty <= 0)
            continue;
        if (row.isDefaultLocation)
            return row;
        if (!first)
            first = &row;
    }
    if (first)
        return *first;
    return std::nullopt;
}

QCoro::Task<> WifiOrderScanScreenState::_lookupProduct(QString code, std::optional<QString> locationCode,
                                                       std::optional<QString> locationName)
{
    QPointer self(this);
    const QString trimmed = code.trimmed();
    // Blank input is ignored, as is a scan while a lookup runs, so two lookups never overlap on
    // the same view.
    if (trimmed.isEmpty() || busy())
        co_return;
    setManualTyping(false);
    // A scan forgets the location chosen for the previous product.
    m_locationCode = locationCode;
    m_locationName = locationName;
    // Sent before the lookup so the previous location's label leaves the screen at once.
    Q_EMIT viewChanged();
    BeepPlayer::instance().scan();
    AppContext &context = this->context();
    CallFailure failure = checkFailureOf(WifiOp::getProductsByBarcode);
    std::optional<OrderLookup> lookup =
        co_await guarded(_fetchLookup(trimmed, std::move(locationCode), std::move(locationName)), std::move(failure));
    if (!self)
        co_return;
    // A none result has already shown its alert, so a shown page only beeps and resets.
    if (!lookup) {
        // Failed (its alert has closed) or the page went, which hears nothing more.
        if (isShown()) {
            BeepPlayer::instance().failure();
            _resetViewData();
        }
        co_return;
    }
    if (lookup->outcome != OrderLookup::Outcome::found) {
        BeepPlayer::instance().failure();
        QString message = unknownMessage(trimmed);
        // An inactive outcome is set only after the product was read, so its item code is there to
        // name.
        if (lookup->outcome == OrderLookup::Outcome::inactive)
            message = inactiveMessage(textOf(lookup->product->itemCode));
        co_await wifiCheckAlert(context, message);
        // The page may go while the alert is up, hence the check before touching it.
        if (self)
            _resetViewData();
        co_return;
    }
    // The view takes the lookup's results only when the product was found.
    m_product = std::move(lookup->product);
    m_stockRows = std::move(lookup->stockRows);
    m_locationCode = std::move(lookup->locationCode);
    m_locationName = std::move(lookup->locationName);
    Q_EMIT viewChanged();
    clearScanField();
    // With auto-add, quantity 1 is added at once; otherwise a second scan beep sounds and the
    // worker types the quantity.
    if (BarcodeSettings::autoAddOneQty) {
        setQtyText(QStringLiteral("1"));
        co_await _addToCart();
        co_return;
    }
    BeepPlayer::instance().scan();
    _focusQtyField();
}

void WifiOrderScanScreenState::addToCart()
{
    // Enter in the quantity field while a lookup runs would add the product still on screen.
    if (!busy())
        _addToCart();
}

QCoro::Task<> WifiOrderScanScreenState::_addToCart()
{
    QPointer self(this);
    AppContext &context = this->context();
    // Adding with nothing scanned alerts and returns to the barcode field.
    if (!m_product) {
        co_await wifiCheckAlert(context, scanFirstMessage);
        if (self)
            _resetViewData();
        co_return;
    }
    const int maximum = BarcodeSettings::stockCountMaxQty;
    // The typed text is checked against the setting's maximum. A rejected quantity beeps, alerts
    // with the invalid or above-maximum text, and refocuses the quantity field so it can be
    // corrected; nothing is added.
    const OrderQuantity::Check check = OrderQuantity::checkAdd(m_qtyText, maximum);
    if (check.verdict != OrderQuantity::Verdict::accepted) {
        BeepPlayer::instance().failure();
        QString message = OrderQuantity::invalidMessage;
        if (check.verdict == OrderQuantity::Verdict::aboveMaximum)
            message = OrderQuantity::aboveMaximumMessage(maximum);
        co_await wifiCheckAlert(context, message);
        if (self)
            _focusQtyField();
        co_return;
    }
    // The product is copied so the toast still names it after _resetViewData clears the view.
    const WifiProductModel product = *m_product;
    cart().addProduct(product, m_locationCode, m_locationName, check.qty);
    BeepPlayer::instance().success();
    _showAddedToast(product, check.qty);
    _resetViewData();
}

void WifiOrderScanScreenState::_showAddedToast(const WifiProductModel &product, double qty)
{
    context().dialogs().snackBar(addedText(product, qty), 900);
}

void WifiOrderScanScreenState::stepQty(int step)
{
    if (busy())
        return;
    // stepScanField gives none when the step cannot apply, and then the text stays as it is.
    const std::optional<QString> next = OrderQuantity::stepScanField(m_qtyText, step);
    if (!next)
        return;
    setQtyText(*next);
    _focusQtyField();
}

void WifiOrderScanScreenState::_resetViewData()
{
    // A hidden or closed page keeps its data, so late coroutine results do not touch it.
    if (!isShown())
        return;
    m_product.reset();
    m_stockRows.reset();
    m_locationCode.reset();
    m_locationName.reset();
    Q_EMIT viewChanged();
    // The quantity returns to 1 for the next scan.
    setQtyText(QStringLiteral("1"));
    clearScanField();
    _focusBarcodeField();
}

void WifiOrderScanScreenState::_focusQtyField()
{
    if (isShown())
        Q_EMIT focusQtyRequested();
}

void WifiOrderScanScreenState::_focusBarcodeField()
{
    if (isShown())
        focusScanField();
}

QCoro::Task<> WifiOrderScanScreenState::_chooseLocation()
{
    QPointer self(this);
    // Only receipt kinds choose a location here, and only for a shown product while no lookup
    // runs.
    if (!m_docType->needsReceiveLocation || !m_product || busy())
        co_return;
    const WarehouseLocationChoice choice = co_await _pickWarehouseLocation(itemCode(), description());
    // No list, or an empty one: its alert said so, and the choice ends there.
    if (!self || !choice.pickerShown)
        co_return;
    // The choice is applied only if the page is still shown with a product; a picker closed
    // without a choice still refocuses quantity.
    if (choice.location && isShown() && m_product) {
        m_locationCode = choice.location->locationCode;
        m_locationName = choice.location->locationName;
        Q_EMIT viewChanged();
    }
    _focusQtyField();
}

QCoro::Task<> WifiOrderScanScreenState::_pickPartner()
{
    QPointer self(this);
    if (busy())
        co_return;
    QVariantMap args{{QStringLiteral("docType"), m_docType->code}};
    const QVariant popped = co_await context().navigator().push(QStringLiteral("WifiPartnerPickerScreen"), args);
    if (!self || !isShown())
        co_return;
    // A pop without a partner leaves the cart's partner as it was.
    const std::optional<OrderPartner> partner = readPartnerPick(popped);
    if (!partner)
        co_return;
    OrderScreen::applyPartner(cart(), *partner);
    _focusBarcodeField();
}

QCoro::Task<> WifiOrderScanScreenState::_openPicker()
{
    QPointer self(this);
    if (busy())
        co_return;
    QVariantMap args{{QStringLiteral("docType"), m_docType->code}};
    const QVariant popped = co_await context().navigator().push(QStringLiteral("WifiOrderProductPickerScreen"), args);
    if (!self || !isShown())
        co_return;
    std::optional<OrderProductPick> pick = readProductPick(popped);
    if (!pick)
        co_return;
    // A picked item goes through the same lookup as a scan, keeping the picker's location instead
    // of resolving or auto-picking one.
    co_await _lookupProduct(pick->itemCode, std::move(pick->locationCode), std::move(pick->locationName));
}

void WifiOrderScanScreenState::openCart()
{
    if (busy())
        return;
    // An empty cart alerts without waiting on the alert, and the cart page is not opened.
    if (!hasLines()) {
        wifiCheckAlert(context(), emptyCartMessage);
        return;
    }
    context().navigator().push(QStringLiteral("WifiOrderCartScreen"), {{QStringLiteral("docType"), m_docType->code}});
}

void WifiOrderScanScreenState::openTodayOrders()
{
    if (!busy())
        context().navigator().push(QStringLiteral("WifiOrderListScreen"), {{QStringLiteral("docType"), m_docType->code}});
}

QCoro::Task<> WifiOrderScanScreenState::_toggleAutoAdd()
{
    QPointer self(this);
    // Saves the flipped setting to the registry first; the signal after it makes autoAddOne read
    // the new value.
    co_await BarcodeSettings::setAutoAddOneQty(context().registry(), !BarcodeSettings::autoAddOneQty);
    if (!self || !isShown())
        co_return;
    Q_EMIT settingsChanged();
    _focusBarcodeField();
}

QCoro::Task<bool> WifiOrderScanScreenState::_confirmLeave()
{
    QPointer self(this);
    // An empty cart lets the page go without asking.
    if (cart().isEmpty())
        co_return true;
    AppContext &context = this->context();
    // A pointer to the cart is kept because the cart outlives the page and is cleared after the
    // dialog's await.
    OrderCartNotifier *kindCart = &cart();
    const int lines = kindCart->state().itemCount();
    // Lines whose send went unsettled may be an order at the PC program already.
    const std::optional<UnsettledOrderSend> &unsettled = kindCart->unsettledSend();
    // The stronger question is used only when an unsettled send exists and the current cart state
    // is carried by it.
    const bool mayBeSent = unsettled && unsettled->carriedBy(kindCart->state());
    const QString question = mayBeSent ? unsettledLeaveMessage(*m_docType, lines) : leaveMessage(lines);
    // The request carries the warning colour, the "warning" icon name and the question.
    ConfirmRequest request{QColor::fromRgba(AppTokens::warning), QStringLiteral("warning"), question};
    const bool yes = co_await context.dialogs().confirm(request);
    // The cart lives on after the page: emptied on yes even if the page went meanwhile.
    if (yes)
        kindCart->clear();
    co_return yes;
}

QCoro::Task<> WifiOrderScanScreenState::_confirmLeaveThenPop()
{
    QPointer self(this);
    if (busy())
        co_return;
    const bool yes = co_await _confirmLeave();
    // The page is popped only on yes, and only if it still exists and is shown after the dialog.
    if (yes && self && isShown())
        context().navigator().pop();
}

} // namespace quelmar
