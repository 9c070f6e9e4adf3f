/*
 * Drives the order screens' product picker: on opening it loads rows (the active items for a
 * receipt; for a sale, the current warehouse's stock merged with active items that have none),
 * turns each into a WifiPickerEntry for the shared list model, and filters that model by the
 * search text. A pick maps the shown row back into m_rows through sourceIndex; for a sale it then
 * reads the item's locations with stock and either closes at once or opens an in-page location
 * choice that waits on the locationAnswered signal. m_rows and the model's entries share indexes,
 * so _load replaces both together. Every coroutine keeps a QPointer to itself and stops if the
 * page is gone after a wait.
 */
#include "wifi_order_product_picker_screen_state.h"

#include "app/app_context.h"
#include "app/check_alert.h"
#include "app/navigator.h"
#include "network/wifi/wifi_network_service.h"
#include "pictures/wifi_item_image_url.h"
#include "providers/app_state.h"
#include "text/safe_number_format.h"

#include <QPointer>
#include <QSet>

#include <qcoro/qcorosignal.h>

#include <algorithm>

namespace quelmar {

namespace {

// A missing text reads as an empty string, so callers can trim, compare, lower-case and join
// without checking first.
QString textOf(const std::optional<QString> &text)
{
    return text.value_or(QString());
}

} // namespace

// itemCode is always in the map, even when empty; _pickItem returns before closing when the code
// is empty, so the pops made here carry a code.
QVariantMap OrderProductPick::toVariantMap() const
{
    QVariantMap map{{QStringLiteral("itemCode"), itemCode}};
    if (locationCode)
        map.insert(QStringLiteral("locationCode"), *locationCode);
    if (locationName)
        map.insert(QStringLiteral("locationName"), *locationName);
    return map;
}

// The scanning base gets Wedge::intoScanFieldOnly; the list model is a child QObject of this state
// and is deleted with it.
WifiOrderProductPickerScreenState::WifiOrderProductPickerScreenState(QObject *parent)
    : ScanningScreenState(Wedge::intoScanFieldOnly, parent)
    , m_model(new WifiPickerListModel(this))
{
}

// The task returned by _load is dropped, so opened() does not wait for the rows to arrive.
void WifiOrderProductPickerScreenState::opened()
{
    _load();
}

// Emits only on a real change; receipt() is derived from this code and notifies through the same
// signal. Changing the type after opening does not reload the rows.
void WifiOrderProductPickerScreenState::setDocType(const QString &code)
{
    if (m_docType == code)
        return;
    m_docType = code;
    Q_EMIT docTypeChanged();
}

// Each change refilters at once, including a scanner burst, which arrives here through scanned().
void WifiOrderProductPickerScreenState::setSearchText(const QString &text)
{
    if (m_search == text)
        return;
    m_search = text;
    Q_EMIT searchTextChanged();
    _applyFilter();
}

// Example: " ab-1 " becomes "AB-1"; std::nullopt becomes empty, which the merge treats as having
// no item code.
QString WifiOrderProductPickerScreenState::_key(const std::optional<QString> &text)
{
    return textOf(text).trimmed().toUpper();
}

// Empty when no warehouse is chosen or it has no code; the value goes as is into the location
// query.
QString WifiOrderProductPickerScreenState::_warehouseCode() const
{
    const auto &warehouse = context().state().wifiWarehouse();
    return warehouse ? textOf(warehouse->whouseCode) : QString();
}

// The active item's own data is kept, but it is placed in the given warehouse with nothing on hand
// and no location, so it reads as stocked nowhere there.
WifiInventoryModel WifiOrderProductPickerScreenState::_asZeroStockRow(const WifiInventoryModel &activeItem,
                                                                      const std::optional<QString> &warehouseCode,
                                                                      const std::optional<QString> &warehouseName)
{
    WifiInventoryModel row = activeItem;
    row.whouseCode = warehouseCode;
    row.whouseName = warehouseName;
    row.onhandQty = 0;
    row.locationCode.reset();
    row.locationName.reset();
    return row;
}

// Stock rows come first and keep their own data; an active item is added only when no stock row
// and no earlier added item has the same key. Stock rows with an empty key stay in the list but
// add nothing to the key set, while active items with an empty key are dropped. Example: stock
// rows "a1" and "B2" with active items "A1" and "c3" give "a1" (stock), "B2" (stock) and a
// zero-stock "c3".
std::vector<WifiInventoryModel>
WifiOrderProductPickerScreenState::_mergeMasterItems(std::vector<WifiInventoryModel> stockRows,
                                                     const std::vector<WifiInventoryModel> &activeItems,
                                                     const std::optional<QString> &warehouseCode,
                                                     const std::optional<QString> &warehouseName)
{
    std::vector<WifiInventoryModel> merged = std::move(stockRows);
    QSet<QString> keys;
    for (const WifiInventoryModel &row : merged) {
        const QString key = _key(row.itemCode);
        if (!key.isEmpty())
            keys.insert(key);
    }
    for (const WifiInventoryModel &item : activeItems) {
        const QString key = _key(item.itemCode);
        if (key.isEmpty() || keys.contains(key))
            continue;
        keys.insert(key);
        merged.push_back(_asZeroStockRow(item, warehouseCode, warehouseName));
    }
    // Plain character-code order: "a2" comes after "A10".
    std::stable_sort(merged.begin(), merged.end(), [](const WifiInventoryModel &a, const WifiInventoryModel &b) {
        // stable_sort keeps rows with equal keys, such as several empty-key stock rows, in the
        // order they came in.
        return _key(a.itemCode) < _key(b.itemCode);
    });
    return merged;
}

// guarded hands back nullopt for a failed call, and the page then keeps whatever it showed before;
// a receipt reads only the active item list.
QCoro::Task<> WifiOrderProductPickerScreenState::_load()
{
    QPointer self(this);
    AppContext &context = this->context();
    const CallFailure failure{loadFailedMessage, failureTitle};
    std::optional<std::vector<WifiInventoryModel>> rows;
    if (receipt())
        rows = co_await guarded(WifiNetworkService(context.wifiApi()).getActiveItemList(), failure);
    else
        rows = co_await guarded(_loadSaleList(), failure);
    if (!self || !rows)
        co_return;
    // The entries are built from m_rows in the same order, so a model source index is an index
    // into m_rows. setEntries empties the shown list, so _applyFilter must follow for anything to
    // appear.
    m_rows = std::move(*rows);
    std::vector<WifiPickerEntry> entries;
    entries.reserve(m_rows.size());
    for (const WifiInventoryModel &row : m_rows)
        entries.push_back(_entryOf(row));
    m_model->setEntries(std::move(entries));
    _applyFilter();
}

// The two reads run one after the other. Only summary rows whose warehouse key equals the current
// warehouse's key are kept; with no warehouse the key is empty, so only rows without a warehouse
// code match.
QCoro::Task<std::vector<WifiInventoryModel>> WifiOrderProductPickerScreenState::_loadSaleList()
{
    AppContext &context = this->context();
    const std::optional<WifiWarehouseModel> warehouse = context.state().wifiWarehouse();
    const QString warehouseKey = warehouse ? _key(warehouse->whouseCode) : QString();
    const WifiNetworkService service(context.wifiApi());

    std::vector<WifiInventoryModel> stockRows;
    // Kept as the text its alert would show: it is the one shown when the other read fails too.
    std::optional<ShownFailure> stockFailure;
    try {
        std::vector<WifiInventoryModel> summary = co_await service.getStockBalanceSummary();
        for (WifiInventoryModel &row : summary) {
            // Compared by key, so "wh1 " and "WH1" name the same warehouse.
            if (_key(row.whouseCode) == warehouseKey)
                stockRows.push_back(std::move(row));
        }
    } catch (...) {
        // No member is touched here: the page may have gone while the request was out.
        stockFailure.emplace(wifiFailureText(std::current_exception(), loadFailedMessage));
    }

    std::vector<WifiInventoryModel> activeItems;
    // A failed active-item read just leaves that list empty; its error text is not kept, so when
    // both fail the stock failure is the one thrown.
    bool activeFailed = false;
    try {
        activeItems = co_await service.getActiveItemList();
    } catch (...) {
        activeFailed = true;
    }
    // One of the two answering is enough for a list; only both failing is a failure.
    if (stockFailure && activeFailed)
        throw *stockFailure;

    std::optional<QString> code;
    std::optional<QString> name;
    // With no warehouse chosen, the zero-stock rows get no warehouse code or name.
    if (warehouse) {
        code = warehouse->whouseCode;
        name = warehouse->whouseName;
    }
    co_return _mergeMasterItems(std::move(stockRows), activeItems, code, name);
}

// Receipt rows show no quantity or unit. The search texts are lower-cased once here, so applyQuery
// only has to lower-case the query.
WifiPickerEntry WifiOrderProductPickerScreenState::_entryOf(const WifiInventoryModel &row) const
{
    WifiPickerEntry entry;
    entry.title = textOf(row.itemDescription1);
    entry.caption = textOf(row.itemCode);
    if (!receipt()) {
        entry.qtyText = SafeNumberFormat::safe(row.onhandQty, qtyPattern);
        entry.unitName = textOf(row.unitName);
    }
    // An item without a picture URL gets an empty string.
    entry.imageUrl = wifiItemImageUrl(context().wifiApi(), row.hasImage, row.imageDate, row.itemCode).value_or(QString());
    entry.searchTexts = {textOf(row.itemCode).toLower(), textOf(row.itemDescription1).toLower(),
                         textOf(row.itemDescription2).toLower(), textOf(row.itemGroupName).toLower()};
    return entry;
}

// shownChanged tells QML that shownCount may have changed along with the rows.
void WifiOrderProductPickerScreenState::_applyFilter()
{
    m_model->applyQuery(m_search);
    Q_EMIT shownChanged();
}

// Each shown row maps back through sourceIndex; since i stays below shownCount, every index it
// returns lies inside m_rows.
std::vector<WifiInventoryModel> WifiOrderProductPickerScreenState::shownRows() const
{
    std::vector<WifiInventoryModel> shown;
    for (int i = 0; i < shownCount(); ++i)
        shown.push_back(m_rows[size_t(m_model->sourceIndex(i))]);
    return shown;
}

// An index outside the shown list maps to -1 and is ignored, as is a pick while busy. The row is
// passed by value, so the pick keeps its own copy while it waits.
void WifiOrderProductPickerScreenState::pick(int index)
{
    const int source = m_model->sourceIndex(index);
    if (source >= 0 && !busy())
        _pickItem(m_rows[size_t(source)]);
}

// Pops with the map form, so the page that pushed this picker receives plain QVariant values.
void WifiOrderProductPickerScreenState::_close(const OrderProductPick &pick)
{
    context().navigator().pop(pick.toVariantMap());
}

// A receipt closes at once with the code alone. A sale reads the item's stocked locations: none
// closes without a location, one closes with it, and more open the location choice. Example:
// locations holding 0, 5 and 2 leave two with stock, so the choice opens.
QCoro::Task<> WifiOrderProductPickerScreenState::_pickItem(WifiInventoryModel row)
{
    QPointer self(this);
    const QString itemCode = textOf(row.itemCode);
    // An item without a code cannot be picked; the tap does nothing.
    if (itemCode.isEmpty())
        co_return;
    if (receipt()) {
        _close(OrderProductPick{itemCode, std::nullopt, std::nullopt});
        co_return;
    }
    // The page may close while the locations load: only a page still shown closes itself.
    const CallFailure failure{loadFailedMessage, failureTitle};
    std::optional<std::vector<WifiInventoryModel>> found = co_await guarded(_locationsWithStock(itemCode), failure);
    if (!self || !found)
        co_return;
    const std::vector<WifiInventoryModel> withStock = std::move(*found);
    if (withStock.empty()) {
        _close(OrderProductPick{itemCode, std::nullopt, std::nullopt});
        co_return;
    }
    if (withStock.size() == 1) {
        _close(OrderProductPick{itemCode, withStock.front().locationCode, withStock.front().locationName});
        co_return;
    }
    std::optional<WifiInventoryModel> chosen = co_await _chooseLocation(row, withStock);
    // The choice can be answered after the page stops being shown; only a page still shown pops
    // itself.
    if (!self || !chosen || !isShown())
        co_return;
    _close(OrderProductPick{itemCode, chosen->locationCode, chosen->locationName});
}

// Only locations with onhandQty above zero are kept; one at zero or below is left out.
QCoro::Task<std::vector<WifiInventoryModel>> WifiOrderProductPickerScreenState::_locationsWithStock(QString itemCode)
{
    std::vector<WifiInventoryModel> withStock;
    try {
        std::vector<WifiInventoryModel> locations =
            co_await WifiNetworkService(context().wifiApi()).getStockBalanceByItemLocation(_warehouseCode(), itemCode);
        for (WifiInventoryModel &location : locations) {
            if (location.onhandQty > 0)
                withStock.push_back(std::move(location));
        }
    } catch (...) {
        // Unreadable locations: the item is picked without one, and the scan screen finds none either.
        withStock.clear();
    }
    co_return withStock;
}

// Fills the choice's heading, picture and entries, raises choosingLocation, then suspends until
// locationAnswered. answerLocation stores the index before it emits, so m_answer is read after the
// wait. An answer of -1 or one past the end means no location.
QCoro::Task<std::optional<WifiInventoryModel>>
WifiOrderProductPickerScreenState::_chooseLocation(WifiInventoryModel row, std::vector<WifiInventoryModel> rows)
{
    QPointer self(this);
    QStringList heading;
    // Empty parts are skipped, so a missing description leaves no dangling separator in the
    // heading.
    for (const QString &part : {textOf(row.itemCode), textOf(row.itemDescription1)}) {
        if (!part.isEmpty())
            heading << part;
    }
    std::vector<LocationChoiceEntry> entries;
    for (const WifiInventoryModel &location : rows) {
        // The label falls back from the name to the code and then to "-", so every entry has
        // something to show.
        QString name = textOf(location.locationName);
        if (name.isEmpty())
            name = textOf(location.locationCode);
        if (name.isEmpty())
            name = QStringLiteral("-");
        const QString qty = SafeNumberFormat::safe(location.onhandQty, qtyPattern) + u' ' + textOf(location.unitName);
        entries.push_back({name, qty});
    }
    m_choiceImageUrl = wifiItemImageUrl(context().wifiApi(), row.hasImage, row.imageDate, row.itemCode).value_or(QString());
    m_choiceHeading = heading.join(QStringLiteral("  •  "));
    m_choiceEntries.setRows(std::move(entries));
    // The answer is reset before the choice opens, so an index left from an earlier choice is
    // never read.
    m_answer = -1;
    m_choosing = true;
    Q_EMIT choosingLocationChanged();
    co_await qCoro(this, &WifiOrderProductPickerScreenState::locationAnswered);
    if (!self)
        co_return std::nullopt;
    const int answer = m_answer;
    if (answer < 0 || answer >= int(rows.size()))
        co_return std::nullopt;
    co_return rows[size_t(answer)];
}

// Ignored unless a choice is open, so a second tap cannot resume the wait again. choosingLocation
// is cleared before locationAnswered wakes the waiting pick.
void WifiOrderProductPickerScreenState::answerLocation(int index)
{
    if (!m_choosing)
        return;
    m_choosing = false;
    m_answer = index;
    Q_EMIT choosingLocationChanged();
    Q_EMIT locationAnswered();
}

} // namespace quelmar
