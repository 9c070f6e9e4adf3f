/*
 * Backs the order cart page: it mirrors the current document type's cart into a row model, edits
 * quantities, locations, partner and remark through the cart notifier, and sends the order. Every
 * cart change rebuilds all rows through _showCart, so a model row index equals a cart line index
 * and is passed straight to updateQty, removeAt and changeLineLocation. Methods that wait on a
 * dialog, picker or send keep a copy of the line or the state, and check it again afterwards
 * together with a QPointer to this page and isShown(). A send holds the window close guard, so a
 * window close waits for the outcome.
 */
#include "wifi_order_cart_screen_state.h"

#include "app/shown_text.h"

#include "app/app_context.h"
#include "app/dialogs.h"
#include "app/navigator.h"
#include "core/barcode/barcode_settings.h"
#include "core/sound/beep_player.h"
#include "text/safe_number_format.h"
#include "network/wifi/wifi_network_service.h"
#include "providers/app_state.h"
#include "providers/wifi/order_cart_provider.h"
#include "screens/wifi/order/order_quantity.h"
#include "screens/wifi/order/order_screen_common.h"
#include "screens/wifi/order/order_submission.h"
#include "screens/wifi/order/pickers/wifi_location_picker_screen_state.h"
#include "app/check_alert.h"
#include "app/stoppable_wait.h"
#include "app/window_close_guard.h"
#include "theme/app_tokens.h"

#include <QPointer>

namespace quelmar {

namespace {

// A line with enablePriceLevel shows a fixed note in place of a sum; any other shows estimated
// price, quantity and their product, e.g. 12.5, 2 and 25.
QString priceLine(const OrderCartLine &line)
{
    if (line.enablePriceLevel)
        return QStringLiteral("ราคาตามจำนวน (คิดที่แคชเชียร์)");
    return SafeNumberFormat::safe(line.estimatedPrice, OrderScreen::pricePattern) + QStringLiteral(" x ")
           + SafeNumberFormat::safe(line.qty, OrderScreen::qtyPattern) + QStringLiteral(" = ")
           + SafeNumberFormat::safe(line.qty * line.estimatedPrice, OrderScreen::pricePattern);
}

// Control characters separate the parts, and a missing location code gets its own marker, so it
// keys apart from an empty one.
QString keyOf(const OrderCartRow &row)
{
    // The cart merges lines of the same item and location, so the pair is unique.
    return row.line.itemCode + u'\x1f' + row.line.locationCode.value_or(QStringLiteral("\x1e"));
}

using Row = OrderCartRow;

} // namespace

// Each role is computed from the row when read. The price text appears only for types that show
// prices; locationMissing only for types needing a receive location whose line has no code;
// storedAt only for the other types, and only when the line has a location name.
WifiOrderCartScreenState::WifiOrderCartScreenState(QObject *parent)
    : OrderLocationChoice<ScreenState>(parent)
    , m_rows({{"itemCode", [](const Row &r) { return QVariant(r.line.itemCode); }},
              {"description", [](const Row &r) { return QVariant(r.line.description); }},
              {"priceText", [](const Row &r) { return QVariant(r.showPrice ? priceLine(r.line) : QString()); }},
              {"locationText",
               [](const Row &r) { return QVariant(OrderScreen::locationLabel(r.line.locationCode, r.line.locationName)); }},
              {"locationMissing",
               [](const Row &r) { return QVariant(r.needsLocation && r.line.locationCode.value_or(QString()).isEmpty()); }},
              {"storedAt",
               [](const Row &r) {
                   const QString name = r.line.locationName.value_or(QString());
                   return QVariant(r.needsLocation || name.isEmpty() ? QString() : QStringLiteral("ที่จัดเก็บ: ") + name);
               }},
              {"qtyText",
               [](const Row &r) {
                   return QVariant(SafeNumberFormat::safe(r.line.qty, OrderScreen::qtyPattern) + u' ' + r.line.unitName);
               }}},
             keyOf)
{
    // The busy note depends on busy, so it notifies whenever busy changes.
    connect(this, &ScreenState::busyChanged, this, &WifiOrderCartScreenState::busyNoteChanged);
}

void WifiOrderCartScreenState::opened()
{
    // cart() goes through the context and m_docType, so these connections are made on opening; the
    // rows are rebuilt on every cart change and once now.
    connect(&cart(), &OrderCartNotifier::changed, this, &WifiOrderCartScreenState::_showCart);
    connect(&context().closeGuard(), &WindowCloseGuard::closeWaitingChanged, this,
            &WifiOrderCartScreenState::busyNoteChanged);
    _showCart();
}

void WifiOrderCartScreenState::setDocTypeCode(const QString &code)
{
    // switchKind reports whether m_docType actually changed, and only then is the signal sent.
    if (OrderScreen::switchKind(m_docType, code))
        Q_EMIT docTypeChanged();
}

QVariantMap WifiOrderCartScreenState::kind() const
{
    return OrderScreen::kindTexts(*m_docType);
}

OrderCartNotifier &WifiOrderCartScreenState::cart() const
{
    // Dereferences the cart of the current type's code: m_docType must be set and the app state
    // must hold a cart for it.
    return *context().state().orderCart(m_docType->code);
}

void WifiOrderCartScreenState::_showCart()
{
    std::vector<OrderCartRow> rows;
    // Every line becomes a row carrying the type's showPrice and needsReceiveLocation flags, in
    // cart order.
    for (const OrderCartLine &line : cart().state().lines)
        rows.push_back({line, m_docType->showPrice, m_docType->needsReceiveLocation});
    m_rows.setRows(std::move(rows));
    Q_EMIT cartChanged();
}

const OrderCartLine *WifiOrderCartScreenState::lineAt(int index) const
{
    // Null for an index with no row, which every editor checks before acting.
    const OrderCartRow *row = m_rows.rowAt(index);
    return row ? &row->line : nullptr;
}

QString WifiOrderCartScreenState::missingLocationsMessage(int count)
{
    return QStringLiteral("มีสินค้าที่ยังไม่มีที่จัดเก็บ ") + QString::number(count)
           + QStringLiteral(" รายการ\nกรุณาตั้งที่จัดเก็บของสินค้าเหล่านี้ในโปรแกรมบนคอมพิวเตอร์ก่อน");
}

QString WifiOrderCartScreenState::sendQuestion(int lineCount)
{
    return QStringLiteral("ส่งออเดอร์ ") + QString::number(lineCount) + QStringLiteral(" รายการ ใช่หรือไม่?");
}

QString WifiOrderCartScreenState::sentMessage(const QString &orderNo)
{
    if (orderNo.isEmpty())
        return QStringLiteral("ส่งออเดอร์ให้เครื่องคอมพิวเตอร์เรียบร้อย");
    return QStringLiteral("เลขออเดอร์ ") + orderNo + QStringLiteral("\nส่งให้เครื่องคอมพิวเตอร์เรียบร้อย");
}

QString WifiOrderCartScreenState::removeQuestion(const QString &description)
{
    return QStringLiteral("ต้องการลบ \"") + description + QStringLiteral("\" ออกจากตะกร้า ใช่หรือไม่?");
}

QString WifiOrderCartScreenState::qtyFieldLabel(const QString &unitName)
{
    // A blank unit gives the bare label; otherwise the unit is appended in parentheses.
    const QString unit = unitName.trimmed();
    return unit.isEmpty() ? QStringLiteral("จำนวน") : QStringLiteral("จำนวน (") + unitName + u')';
}

QString WifiOrderCartScreenState::partnerName() const
{
    // Empty before a context is set; a receipt names the supplier, every other type the customer.
    if (!hasContext())
        return {};
    const OrderCartState &state = cart().state();
    if (m_docType->isReceive())
        return state.supplier ? ShownText::of(state.supplier->supplierName.value_or(QString())) : QString();
    return state.customer ? ShownText::of(state.customer->customerName.value_or(QString())) : QString();
}

QString WifiOrderCartScreenState::remark() const
{
    return hasContext() ? cart().state().remark : QString();
}

void WifiOrderCartScreenState::setRemark(const QString &text)
{
    // Unchanged text is not written to the cart.
    if (hasContext() && text != cart().state().remark)
        cart().setRemark(text);
}

QString WifiOrderCartScreenState::busyNote() const
{
    // While busy and the window is waiting to close, the close note replaces the base note.
    if (busy() && hasContext() && context().closeGuard().isCloseWaiting())
        return closeWaitsNote;
    return ScreenState::busyNote();
}

QString WifiOrderCartScreenState::estimateText() const
{
    return hasContext() ? SafeNumberFormat::safe(cart().state().estimatedTotal(), OrderScreen::pricePattern) : QString();
}

QString WifiOrderCartScreenState::estimateNote() const
{
    if (hasContext() && cart().state().hasPriceLevelItem())
        return QStringLiteral("มีสินค้าราคาตามจำนวน ยอดจริงคิดที่แคชเชียร์");
    return QStringLiteral("ยอดจริงคิดที่แคชเชียร์");
}

void WifiOrderCartScreenState::stepQty(int index, int step)
{
    const OrderCartLine *line = lineAt(index);
    if (busy() || !line)
        return;
    // stepLine gives nothing when the step yields no usable quantity within stockCountMaxQty, and
    // the cart is then left as it was.
    if (const auto next = OrderQuantity::stepLine(line->qty, step, BarcodeSettings::stockCountMaxQty))
        cart().updateQty(index, *next);
}

QVariantMap WifiOrderCartScreenState::qtyDialogOf(int index) const
{
    const OrderCartLine *line = lineAt(index);
    // An index with no line gives an empty map.
    if (!line)
        return {};
    return {{QStringLiteral("title"), ShownText::of(line->description)},
            {QStringLiteral("label"), ShownText::of(qtyFieldLabel(ShownText::of(line->unitName)))},
            {QStringLiteral("text"), OrderQuantity::plain(line->qty)}};
}

QCoro::Task<> WifiOrderCartScreenState::_qtyEdited(int index, QString text, bool accepted)
{
    if (!isShown() || !lineAt(index) || busy())
        co_return;
    AppContext &context = this->context();
    std::optional<double> qty;
    // Without a quantity, an alert is shown only for non-blank text that does not read as a
    // number, whether or not the dialog was accepted. Zero or less asks to remove the line, more
    // than the maximum alerts, anything else updates the line: "0" leads to the remove question,
    // "3.5" sets the quantity.
    if (accepted)
        qty = OrderQuantity::readDecimal(text);
    if (!qty) {
        if (!text.trimmed().isEmpty() && !OrderQuantity::readDecimal(text))
            co_await wifiCheckAlert(context, notNumberMessage);
        co_return;
    }
    if (*qty <= 0) {
        co_await _remove(index);
        co_return;
    }
    const int maximum = BarcodeSettings::stockCountMaxQty;
    if (*qty > maximum) {
        co_await wifiCheckAlert(context, QStringLiteral("จำนวนต้องไม่เกิน ") + QString::number(maximum));
        co_return;
    }
    cart().updateQty(index, *qty);
}

QCoro::Task<> WifiOrderCartScreenState::_remove(int index)
{
    QPointer self(this);
    const OrderCartLine *line = lineAt(index);
    if (!line || busy())
        co_return;
    // The line is copied before the question so it can be compared afterwards; if another line
    // sits at the index by then, nothing is removed.
    const OrderCartLine removed = *line;
    ConfirmRequest request{QColor::fromRgba(AppTokens::danger), QStringLiteral("delete"), removeQuestion(removed.description)};
    const bool yes = co_await context().dialogs().confirm(request);
    if (!yes || !self || !isShown())
        co_return;
    // The index still names the line asked about: nothing else changes the cart meanwhile.
    if (lineAt(index) && *lineAt(index) == removed)
        cart().removeAt(index);
}

QCoro::Task<> WifiOrderCartScreenState::_changeLocation(int index)
{
    QPointer self(this);
    const OrderCartLine *line = lineAt(index);
    // Only types needing a receive location allow this. The line is copied so the chosen location
    // is applied only if the same line is still at that index; a dismissed choice leaves it.
    if (!m_docType->needsReceiveLocation || !line || busy())
        co_return;
    const OrderCartLine asked = *line;
    const WarehouseLocationChoice choice = co_await _pickWarehouseLocation(asked.itemCode, asked.description);
    if (!self || !choice.location)
        co_return;
    if (lineAt(index) && *lineAt(index) == asked)
        cart().changeLineLocation(index, choice.location->locationCode, choice.location->locationName);
}

QCoro::Task<> WifiOrderCartScreenState::_pickPartner()
{
    QPointer self(this);
    if (busy())
        co_return;
    // The partner page gets the document type so it lists suppliers or customers; a popped value
    // that readPartnerPick cannot read changes nothing.
    QVariantMap args{{QStringLiteral("docType"), m_docType->code}};
    const QVariant popped = co_await context().navigator().push(QStringLiteral("WifiPartnerPickerScreen"), args);
    if (!self || !isShown())
        co_return;
    if (const std::optional<OrderPartner> partner = readPartnerPick(popped))
        OrderScreen::applyPartner(cart(), *partner);
}

QCoro::Task<> WifiOrderCartScreenState::_clearAll()
{
    QPointer self(this);
    // Nothing to clear in an empty cart; the cart is cleared only after a yes while the page is
    // still shown.
    if (busy() || cart().isEmpty())
        co_return;
    ConfirmRequest request{QColor::fromRgba(AppTokens::danger), QStringLiteral("delete"), clearMessage};
    const bool yes = co_await context().dialogs().confirm(request);
    if (yes && self && isShown())
        cart().clear();
}

QCoro::Task<> WifiOrderCartScreenState::_submit()
{
    QPointer self(this);
    // One send at a time: a press while a question is open or the order is on its way does nothing.
    if (busy() || !isCurrent())
        co_return;
    AppContext &context = this->context();
    // The cart and a copy of its state are taken before the question, so the send uses the cart as
    // it was checked and confirmed.
    OrderCartNotifier *kindCart = &cart();
    const OrderCartState state = kindCart->state();
    const OrderDocType &kind = *m_docType;

    QString refusal;
    // Lines without a location are counted for every type but refuse the send only for types
    // needing a receive location.
    int missing = 0;
    for (const OrderCartLine &line : state.lines) {
        if (line.locationCode.value_or(QString()).isEmpty())
            ++missing;
    }
    QString partnerCode;
    if (kind.isReceive() && state.supplier)
        partnerCode = state.supplier->supplierCode.value_or(QString());
    else if (!kind.isReceive() && state.customer)
        partnerCode = state.customer->customerCode.value_or(QString());
    // The first failing check is alerted and nothing is sent. Example: a non-empty cart with a
    // partner and 2 lines lacking a location, for a type that needs them, is refused with the
    // count 2.
    if (state.isEmpty())
        refusal = noLinesMessage;
    else if (partnerCode.isEmpty())
        refusal = kind.partnerRequiredMessage;
    else if (kind.needsReceiveLocation && missing > 0)
        refusal = missingLocationsMessage(missing);
    if (!refusal.isEmpty()) {
        co_await wifiCheckAlert(context, refusal);
        co_return;
    }
    ConfirmRequest request{QColor::fromRgba(AppTokens::ink), QStringLiteral("send"), sendQuestion(state.itemCount())};
    const bool send = co_await context.dialogs().confirm(request);
    if (!send || !self || !isShown())
        co_return;

    // Closing the window meanwhile waits for the outcome: the questions asked then are about
    // a cart that was sent or was not, never about one on its way.
    WindowCloseGuard::Hold closeWaits = context.closeGuard().hold();
    CallFailure failure = checkFailureOf(WifiOp::pendingOrderCreate);
    QPointer<StoppableWait> wait(stoppableWait());
    std::optional<SendOutcome> outcome =
        co_await guarded(OrderSubmission::send(context, kindCart, &kind, state, std::move(wait), false), std::move(failure));
    if (!self)
        co_return; // the hold goes with this frame
    if (outcome && outcome->asksFirst) {
        // An earlier send of this cart is not in today's orders, which does not tell it never
        // arrived. A window closing meanwhile asks its own question about the cart instead.
        if (context.closeGuard().isCloseWaiting())
            co_return;
        ConfirmRequest again{QColor::fromRgba(AppTokens::warning), QStringLiteral("warning"),
                             OrderSubmission::resendQuestion(kind)};
        const bool resend = co_await context.dialogs().confirm(again);
        if (!resend || !self || !isShown())
            co_return; // nothing sent, the cart as it was
        CallFailure failureAgain = checkFailureOf(WifiOp::pendingOrderCreate);
        QPointer<StoppableWait> waitAgain(stoppableWait());
        outcome = co_await guarded(OrderSubmission::send(context, kindCart, &kind, state, std::move(waitAgain), true),
                                   std::move(failureAgain));
        if (!self)
            co_return;
    }
    // Whether a close is waiting is read while the hold is still in place.
    const bool windowCloses = context.closeGuard().isCloseWaiting();
    closeWaits.release();
    if (!outcome) {
        // Stopped waiting for an earlier send: nothing went, nothing failed.
        if (!lastCallStopped())
            BeepPlayer::instance().failure();
        co_return;
    }
    // From here on the send went through; a closing window skips the done alert.
    BeepPlayer::instance().success();
    if (windowCloses)
        co_return; // the cart is empty and the window goes now: nothing to show
    AlertRequest done{QColor::fromRgba(AppTokens::success), QStringLiteral("check_circle"), sentMessage(outcome->orderNo),
                      sentTitle};
    co_await context.dialogs().alert(done);
    // The page pops only if it is still shown once the alert is closed.
    if (self && isShown())
        context.navigator().pop();
}

} // namespace quelmar
