/*
 * Holds one order cart. Each edit copies the lines, changes the copy and passes a new state to
 * replace, which stores it and emits changed. An empty item code or an index outside the lines
 * leaves the state untouched and emits nothing. The unsettled send lives apart from the state and
 * changes only through setUnsettledSend, so clear keeps it.
 */
#include "order_cart_provider.h"

namespace quelmar {

OrderCartNotifier::OrderCartNotifier(QString code, QObject *parent)
    : QObject(parent)
    , m_code(std::move(code))
{
}

void OrderCartNotifier::replace(OrderCartState state)
{
    m_state = std::move(state);
    Q_EMIT changed();
}

void OrderCartNotifier::addProduct(const WifiProductModel &product, std::optional<QString> locationCode,
                                   std::optional<QString> locationName, double qty)
{
    const QString itemCode = product.itemCode.value_or(QString());
    // A product without an item code is dropped without a signal.
    if (itemCode.isEmpty())
        return;
    std::vector<OrderCartLine> lines = m_state.lines;
    for (OrderCartLine &line : lines) {
        // std::optional equality makes two missing locations match. The line found keeps its
        // estimatedPrice, and only its quantity grows.
        if (line.itemCode == itemCode && line.locationCode == locationCode) {
            line = line.copyWith(line.qty + qty);
            replace(m_state.copyWith(std::move(lines)));
            return;
        }
    }
    OrderCartLine line;
    line.itemCode = itemCode;
    // With no description, the item code is used as the description.
    line.description = product.itemDescription1.value_or(itemCode);
    line.unitName = product.unitName.value_or(QString());
    line.qty = qty;
    line.priceUnit = product.priceUnit;
    line.extraPrice1 = product.extraPrice1;
    line.extraPrice2 = product.extraPrice2;
    line.extraPrice3 = product.extraPrice3;
    line.extraPrice4 = product.extraPrice4;
    line.locationCode = std::move(locationCode);
    line.locationName = std::move(locationName);
    line.enablePriceLevel = product.enablePriceLevel;
    // The new line is priced for the cart's current customer. For example, a customer with
    // priceSeq 1 and extraPrice1 of 12 gives 12.
    line.estimatedPrice = line.priceFor(m_state.customer);
    lines.push_back(std::move(line));
    replace(m_state.copyWith(std::move(lines)));
}

void OrderCartNotifier::updateQty(int index, double qty)
{
    if (!isIndex(index))
        return;
    // Zero or a negative quantity is treated as removing the line.
    if (qty <= 0) {
        removeAt(index);
        return;
    }
    std::vector<OrderCartLine> lines = m_state.lines;
    lines[size_t(index)] = lines[size_t(index)].copyWith(qty);
    replace(m_state.copyWith(std::move(lines)));
}

void OrderCartNotifier::removeAt(int index)
{
    if (!isIndex(index))
        return;
    std::vector<OrderCartLine> lines = m_state.lines;
    lines.erase(lines.begin() + index);
    replace(m_state.copyWith(std::move(lines)));
}

void OrderCartNotifier::changeLineLocation(int index, std::optional<QString> locationCode,
                                           std::optional<QString> locationName)
{
    if (!isIndex(index))
        return;
    std::vector<OrderCartLine> lines = m_state.lines;
    // The line is copied by value because the erase below would shift the vector under a
    // reference.
    const OrderCartLine moved = lines[size_t(index)];
    for (size_t other = 0; other < lines.size(); ++other) {
        // Merging adds the moved quantity to the other line, keeps that line's price and erases
        // the moved one, so later indexes move down by one. For example, item A at X with qty 2
        // moved to Y, where A already has qty 5, leaves a single line at Y with qty 7.
        if (int(other) != index && lines[other].itemCode == moved.itemCode && lines[other].locationCode == locationCode) {
            lines[other] = lines[other].copyWith(lines[other].qty + moved.qty);
            lines.erase(lines.begin() + index);
            replace(m_state.copyWith(std::move(lines)));
            return;
        }
    }
    // With no line to merge into, the line only changes its location fields and keeps its place.
    OrderCartLine &line = lines[size_t(index)];
    line.locationCode = std::move(locationCode);
    line.locationName = std::move(locationName);
    replace(m_state.copyWith(std::move(lines)));
}

void OrderCartNotifier::setCustomer(std::optional<WifiCustomerModel> customer)
{
    OrderCartState next = m_state;
    next.customer = std::move(customer);
    // Quantities stay as they are; only estimatedPrice is worked out again for the new customer.
    for (OrderCartLine &line : next.lines)
        line = line.copyWith(std::nullopt, line.priceFor(next.customer));
    replace(std::move(next));
}

void OrderCartNotifier::setSupplier(std::optional<WifiSupplierModel> supplier)
{
    OrderCartState next = m_state;
    // The supplier does not change any price, so the lines are left as they are.
    next.supplier = std::move(supplier);
    replace(std::move(next));
}

void OrderCartNotifier::setRemark(QString remark)
{
    // The nullopt keeps the lines, and copyWith keeps both partners.
    replace(m_state.copyWith(std::nullopt, std::move(remark)));
}

void OrderCartNotifier::clear()
{
    // An unsettled send stays: the worker may type the same lines again, and the PC program may
    // hold them already. Only a send that settles it forgets it.
    replace(OrderCartState::empty());
}

} // namespace quelmar
