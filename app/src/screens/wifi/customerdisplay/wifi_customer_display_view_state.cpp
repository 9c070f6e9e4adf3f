/*
 * Turns one till snapshot into the texts and item rows that the customer display view binds to.
 * setSnapshot accepts either the screen's snapshot object or a bare snapshot value. It keeps its
 * own copy, rebuilds the line model from it and emits snapshotChanged, the signal that notifies
 * every text property. The getters then read that kept copy each time they are called. Totals,
 * cash and change are passed through as the PC program's text, with "0" for a missing or blank
 * one. Item amounts are worked out here from quantity, price and discount.
 */
#include "wifi_customer_display_view_state.h"

#include "app/shown_text.h"

#include "screens/wifi/customerdisplay/wifi_cds_snapshot_object.h"
#include "screens/wifi/customerdisplay/wifi_customer_display_screen_state.h"
#include "text/safe_number_format.h"

namespace quelmar {

WifiCustomerDisplayViewState::WifiCustomerDisplayViewState(QObject *parent)
    : QObject(parent)
{
}

QString WifiCustomerDisplayViewState::_qty(double value)
{
    return SafeNumberFormat::safe(value, qtyPattern);
}

QString WifiCustomerDisplayViewState::_orZero(const std::optional<QString> &text)
{
    // A text of only spaces counts as absent, so "  " gives "0"; any other text is returned as it
    // came, untrimmed.
    if (!text || text->trimmed().isEmpty())
        return QStringLiteral("0");
    return *text;
}

QString WifiCustomerDisplayViewState::_paymentTypeLabel(const std::optional<QString> &paymentType)
{
    // An absent code becomes an empty string, which matches none of the codes below and so gets
    // the general heading. Matching is exact and case-sensitive: "cash" also falls to the general
    // heading.
    const QString code = paymentType.value_or(QString());
    if (code == u"CASH")
        return QStringLiteral("ชำระเงินสด");
    if (code == u"TRANSFER")
        return QStringLiteral("โอนเงิน");
    if (code == u"CARD")
        return QStringLiteral("บัตรเครดิต");
    if (code == u"DEBT")
        return QStringLiteral("ค้างชำระ");
    if (code == u"MIXED")
        return QStringLiteral("ชำระหลายช่องทาง");
    return QStringLiteral("ชำระเงิน");
}

QVariant WifiCustomerDisplayViewState::snapshotValue() const
{
    // Reading the property back gives a value copy of the kept snapshot, not the object that was
    // written, even when the screen's snapshot object was set.
    return m_snapshot ? QVariant::fromValue(*m_snapshot) : QVariant();
}

void WifiCustomerDisplayViewState::setSnapshot(const QVariant &value)
{
    // The polling screen hands its snapshot object; a bare snapshot value serves the view alone.
    std::optional<WifiCdsSnapshotModel> next;
    // A value that holds no object yields a null QObject, so the cast fails and the metatype test
    // decides. Anything else, including an invalid value or a null object, leaves next empty, and
    // the display falls back to standby.
    if (const auto *object = qobject_cast<const WifiCdsSnapshotObject *>(value.value<QObject *>()))
        next = object->snapshot();
    else if (value.metaType() == QMetaType::fromType<WifiCdsSnapshotModel>())
        next = value.value<WifiCdsSnapshotModel>();
    // Redrawn after every answer, also with the same snapshot; only a different one is news.
    if (next == m_snapshot)
        return;
    // The rows are rebuilt before the signal, so the line model already matches the new snapshot
    // when bindings re-read the texts.
    m_snapshot = std::move(next);
    m_lines.setRows(linesOf());
    Q_EMIT snapshotChanged();
}

QString WifiCustomerDisplayViewState::mode() const
{
    // Any state other than exactly "SALE" or "PAYMENT" shows standby, and so does an absent state
    // or no snapshot at all.
    const QString state = m_snapshot ? m_snapshot->state.value_or(QString()) : QString();
    if (state == u"SALE")
        return QStringLiteral("sale");
    if (state == u"PAYMENT")
        return QStringLiteral("payment");
    return QStringLiteral("standby");
}

QString WifiCustomerDisplayViewState::standbyTitle() const
{
    const QString name = companyName();
    // With no snapshot or an empty company name, the standby heading is the fixed greeting.
    return name.isEmpty() ? QStringLiteral("ยินดีต้อนรับ") : name;
}

QString WifiCustomerDisplayViewState::companyName() const
{
    return m_snapshot ? ShownText::of(m_snapshot->companyName.value_or(QString())) : QString();
}

QString WifiCustomerDisplayViewState::customerName() const
{
    return m_snapshot ? ShownText::of(m_snapshot->customerName.value_or(QString())) : QString();
}

std::vector<CustomerDisplayLine> WifiCustomerDisplayViewState::linesOf() const
{
    std::vector<CustomerDisplayLine> rows;
    if (!m_snapshot)
        return rows;
    // The line the PC program sent last comes first.
    rows.reserve(m_snapshot->items.size());
    // Walks the items from last to first, so the newest line is on top. Example: items A, B, C
    // give rows C(2), B(1), A(0). The position, which the line model uses as the row key, stays
    // the same as newer lines are added in front.
    for (int i = int(m_snapshot->items.size()) - 1; i >= 0; --i) {
        const WifiCdsItemModel &item = m_snapshot->items[size_t(i)];
        CustomerDisplayLine row;
        row.position = i;
        // A description that is present wins over the item code, even when it is empty. Only an
        // absent description falls back to the code, and an absent code gives an empty title.
        row.title = item.description ? *item.description : item.itemCode.value_or(QString());
        row.detail = _qty(item.qty) + QStringLiteral(" x ") + _qty(item.price);
        // The amount is computed here rather than sent: qty 2, price 15 and discount 5 give 2*15-5
        // = 25.
        row.amount = _qty(item.qty * item.price - item.discount);
        rows.push_back(std::move(row));
    }
    return rows;
}

QString WifiCustomerDisplayViewState::totalPrice() const
{
    // The sent text is passed through unchanged; only an absent or blank total becomes "0".
    return _orZero(m_snapshot ? m_snapshot->totalPrice : std::nullopt);
}

QString WifiCustomerDisplayViewState::discountTotal() const
{
    return _orZero(m_snapshot ? m_snapshot->discountTotal : std::nullopt);
}

QString WifiCustomerDisplayViewState::grandTotal() const
{
    return _orZero(m_snapshot ? m_snapshot->grandTotal : std::nullopt);
}

QString WifiCustomerDisplayViewState::paymentLabel() const
{
    return _paymentTypeLabel(m_snapshot ? m_snapshot->paymentType : std::nullopt);
}

QString WifiCustomerDisplayViewState::cash() const
{
    return _orZero(m_snapshot ? m_snapshot->cash : std::nullopt);
}

QString WifiCustomerDisplayViewState::change() const
{
    return _orZero(m_snapshot ? m_snapshot->change : std::nullopt);
}

QString WifiCustomerDisplayViewState::qrPayload() const
{
    // The payload is read only when hasQr() holds; with no snapshot or no QR the result is an
    // empty text.
    return hasQr() ? *m_snapshot->promptpayPayload : QString();
}

QString WifiCustomerDisplayViewState::qrAmount() const
{
    // Unlike the totals, the QR amount has no "0" default: an absent amount gives an empty text.
    return m_snapshot ? m_snapshot->promptpayAmount.value_or(QString()) : QString();
}

} // namespace quelmar
