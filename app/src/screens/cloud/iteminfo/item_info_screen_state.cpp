#include "item_info_screen_state.h"

#include "app/app_context.h"
#include "app/shown_text.h"
#include "network/services/cloud_failure_text.h"
#include "network/services/network_service.h"
#include "stock/stock_health.h"
#include "text/module.h"
#include "text/safe_number_format.h"
#include "theme/app_tokens.h"

#include <QPointer>

namespace quelmar {

namespace {

QString textOf(const std::optional<QString> &text)
{
    return text.value_or(QString());
}

QString orDash(const std::optional<QString> &text)
{
    return text ? *text : QStringLiteral("-");
}

/** What one lookup found: the item and its locations. */
struct Lookup {
    ApiStockBalanceSummaryModel product;
    std::vector<StockLocationLine> locations;
};

QCoro::Task<Lookup> lookUp(ApiService &api, CloudSignIn signIn, QString code)
{
    Lookup found;
    found.product = co_await NetworkService(api).getStockBalanceByItem(signIn.warehouseCode, code);
    const std::vector<ApiStockBalanceModel> locations =
        co_await NetworkService(api).getStockBalanceByItemLocation(signIn.warehouseCode, textOf(found.product.itemCode));
    found.locations = StockLocationLine::linesOf(locations);
    co_return found;
}

} // namespace

ItemInfoScreenState::ItemInfoScreenState(QObject *parent)
    : ScanningScreenState(Wedge::intoScanFieldOnly, parent)
{
    takeScansWhileBusy();
}

void ItemInfoScreenState::opened()
{
    // Read once: a warehouse chosen later applies when the page is opened again.
    m_signIn = CloudSignIn::of(context());
    // The field keeps the focus it takes when shown: a scan straight away is looked up.
    _initWidgetData();
}

void ItemInfoScreenState::setCode(const QString &code)
{
    if (m_code == code)
        return;
    m_code = code;
    Q_EMIT codeChanged();
}

void ItemInfoScreenState::_showCode(const QString &code)
{
    setCode(code);
    showInScanField(code);
}

void ItemInfoScreenState::scanned(const QString &code)
{
    if (busy()) {
        // The latest scan waits for the running lookup's answer; the field keeps showing the
        // code being looked up.
        m_nextScan = code;
        _showCode(m_lookingUp);
        return;
    }
    _showCode(code);
    apiItemInfo();
}

QString ItemInfoScreenState::failureText(const std::exception_ptr &failure, const QString &fallback) const
{
    return Module::ExtractErrorMessage(cloudFailureText(failure, fallback));
}

QCoro::Task<> ItemInfoScreenState::showFailure(QString message, QString title)
{
    co_await cloudFailureAlert(context(), std::move(message), std::move(title));
}

void ItemInfoScreenState::_show(std::optional<ApiStockBalanceSummaryModel> product, std::vector<StockLocationLine> locations)
{
    m_product = std::move(product);
    m_locations.setRows(std::move(locations));
    m_details.setRows(detailsOf());
    Q_EMIT productChanged();
}

void ItemInfoScreenState::_initWidgetData()
{
    _showCode(QString());
    _show(std::nullopt, {});
    focusScanField();
}

QCoro::Task<> ItemInfoScreenState::apiItemInfo()
{
    // A lookup started now is the latest: a scan kept for later is superseded.
    m_nextScan.reset();
    if (m_code.trimmed().isEmpty()) {
        _initWidgetData();
        co_return;
    }
    QPointer self(this);
    const CallTicket ticket = m_lookups.next();
    const CallScope latest{nullptr, ticket};
    CallFailure failure{QString(), lookupTitle};
    m_lookingUp = m_code;
    // The code goes as typed: only the emptiness test trims.
    auto found = co_await guarded(lookUp(context().api(), m_signIn, m_code), std::move(failure), latest);
    if (!self || !ticket.isLatest() || !isShown())
        co_return; // a later lookup or the page's closing decides
    if (!found) {
        // Either step failed: after the alert, an empty page and the field focused.
        _initWidgetData();
    } else {
        _show(std::move(found->product), std::move(found->locations));
        // The next scan replaces the code looked up.
        focusScanField(true);
    }
    // A scan that came meanwhile is looked up now, the latest one only.
    if (m_nextScan) {
        const QString next = *m_nextScan;
        m_nextScan.reset();
        _showCode(next);
        apiItemInfo();
    }
}

QString ItemInfoScreenState::itemCode() const
{
    return m_product ? ShownText::of(orDash(m_product->itemCode)) : QString();
}

QString ItemInfoScreenState::itemName() const
{
    return m_product ? ShownText::of(orDash(m_product->itemDescription1)) : QString();
}

QString ItemInfoScreenState::qtyText() const
{
    return m_product ? SafeNumberFormat::safe(m_product->onhandQty, qtyPattern) : QString();
}

QString ItemInfoScreenState::unitName() const
{
    return m_product ? ShownText::of(textOf(m_product->unitName)) : QString();
}

QColor ItemInfoScreenState::healthColor() const
{
    return m_product ? StockHealth::of(m_product->onhandQty, m_product->minStock).color()
                     : QColor::fromRgba(AppTokens::success);
}

QString ItemInfoScreenState::healthLabel() const
{
    return m_product ? StockHealth::of(m_product->onhandQty, m_product->minStock).labelText() : QString();
}

QString ItemInfoScreenState::healthIcon() const
{
    if (!m_product)
        return QStringLiteral("check_circle");
    const StockHealth &health = StockHealth::of(m_product->onhandQty, m_product->minStock);
    if (!health.hasLabel())
        return QStringLiteral("check_circle");
    return health == StockHealth::low ? QStringLiteral("warning") : QStringLiteral("error");
}

std::vector<ItemDetailRow> ItemInfoScreenState::detailsOf() const
{
    if (!m_product)
        return {};
    return {
        {QStringLiteral("ราคาขาย"), SafeNumberFormat::safe(m_product->priceUnit, QStringLiteral("#,##0.00"))},
        {QStringLiteral("หน่วยนับ"), orDash(m_product->unitName)},
        {QStringLiteral("กลุ่มสินค้า"), orDash(m_product->itemGroupName)},
        {QStringLiteral("คลังสินค้า"), orDash(m_product->whouseName)},
    };
}

} // namespace quelmar
