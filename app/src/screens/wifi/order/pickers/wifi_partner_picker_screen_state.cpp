/*
 * Loads the customers or the suppliers, depending on the document type, once the page opens. Each
 * record is wrapped as a WifiPartnerEntry with code, name and detail texts, and the model gets one
 * matching WifiPickerEntry per entry. m_entries and the model's entries share indexes, so a shown
 * row maps back to its record through sourceIndex, and a pick pops with that record's map. Each
 * change to the search text refilters the model.
 */
#include "wifi_partner_picker_screen_state.h"

#include "app/check_alert.h"
#include "app/app_context.h"
#include "app/navigator.h"
#include "app/page_args.h"
#include "network/wifi/wifi_network_service.h"

#include <QJsonDocument>
#include <QPointer>

namespace quelmar {

namespace {

QString textOf(const std::optional<QString> &text)
{
    return text.value_or(QString());
}

// Empty parts are dropped before joining: address lines "A" and "" give "A", not "A ".
QString joinNonEmpty(const QStringList &parts, const QString &separator)
{
    QStringList kept;
    for (const QString &part : parts) {
        if (!part.isEmpty())
            kept << part;
    }
    return kept.join(separator);
}

// An entry with neither code nor name has nothing to show or search by; _fetch drops such entries.
bool unnamed(const WifiPartnerEntry &entry)
{
    return entry.code.isEmpty() && entry.name.isEmpty();
}

} // namespace

// A customer's detail is its two address lines joined by a space; a supplier's detail is its phone
// and first address line.
WifiPartnerEntry WifiPartnerEntry::of(const WifiCustomerModel &customer)
{
    return {textOf(customer.customerCode),
            joinNonEmpty({textOf(customer.address1), textOf(customer.address2)}, QStringLiteral(" ")),
            textOf(customer.customerName), customer};
}

WifiPartnerEntry WifiPartnerEntry::of(const WifiSupplierModel &supplier)
{
    return {textOf(supplier.supplierCode),
            joinNonEmpty({textOf(supplier.phone), textOf(supplier.address1)}, QStringLiteral(" · ")),
            textOf(supplier.supplierName), supplier};
}

// The type held in the variant decides the kind; the record itself goes through pageArgOf from its
// JSON form.
QVariantMap WifiPartnerEntry::toVariantMap() const
{
    if (const auto *customer = std::get_if<WifiCustomerModel>(&raw))
        return {{QStringLiteral("kind"), QStringLiteral("customer")}, {QStringLiteral("record"), pageArgOf(customer->toJson())}};
    const auto &supplier = std::get<WifiSupplierModel>(raw);
    return {{QStringLiteral("kind"), QStringLiteral("supplier")}, {QStringLiteral("record"), pageArgOf(supplier.toJson())}};
}

WifiPartnerPickerScreenState::WifiPartnerPickerScreenState(QObject *parent)
    : ScreenState(parent)
    , m_model(new WifiPickerListModel(this))
{
}

void WifiPartnerPickerScreenState::opened()
{
    _load();
}

// suppliers(), the title and the noun all follow this code and share docTypeChanged; a change
// after opening does not fetch the list again.
void WifiPartnerPickerScreenState::setDocType(const QString &code)
{
    if (m_docType == code)
        return;
    m_docType = code;
    Q_EMIT docTypeChanged();
}

QString WifiPartnerPickerScreenState::pickPartnerTitle() const
{
    return suppliers() ? QStringLiteral("เลือกผู้ขาย") : QStringLiteral("เลือกลูกค้า");
}

QString WifiPartnerPickerScreenState::partnerNoun() const
{
    return suppliers() ? QStringLiteral("ผู้ขาย") : QStringLiteral("ลูกค้า");
}

void WifiPartnerPickerScreenState::setSearchText(const QString &text)
{
    if (m_search == text)
        return;
    m_search = text;
    Q_EMIT searchTextChanged();
    _applyFilter();
}

// An error from the service leaves this task by exception, for guarded in _load to handle.
QCoro::Task<std::vector<WifiPartnerEntry>> WifiPartnerPickerScreenState::_fetch()
{
    const WifiNetworkService service(context().wifiApi());
    std::vector<WifiPartnerEntry> entries;
    if (suppliers()) {
        const std::vector<WifiSupplierModel> records = co_await service.getSuppliers();
        for (const WifiSupplierModel &record : records)
            entries.push_back(WifiPartnerEntry::of(record));
    } else {
        const std::vector<WifiCustomerModel> records = co_await service.getCustomers();
        for (const WifiCustomerModel &record : records)
            entries.push_back(WifiPartnerEntry::of(record));
    }
    std::erase_if(entries, unnamed);
    co_return entries;
}

QCoro::Task<> WifiPartnerPickerScreenState::_load()
{
    QPointer self(this);
    // The failure shown depends on which list is being read.
    const WifiOp op = suppliers() ? WifiOp::getSuppliers : WifiOp::getCustomers;
    const CallFailure failure = checkFailureOf(op, failureTitle);
    std::optional<std::vector<WifiPartnerEntry>> loaded = co_await guarded(_fetch(), failure);
    if (!self || !loaded)
        co_return;
    m_entries = std::move(*loaded);
    std::vector<WifiPickerEntry> rows;
    rows.reserve(m_entries.size());
    for (const WifiPartnerEntry &entry : m_entries) {
        WifiPickerEntry row;
        row.title = entry.name;
        // Example: code "C01" with detail "X" gives the caption "C01 · X"; an empty detail leaves
        // just "C01".
        row.caption = entry.detail.isEmpty() ? entry.code : entry.code + QStringLiteral(" · ") + entry.detail;
        row.searchTexts = {entry.code.toLower(), entry.name.toLower(), entry.detail.toLower()};
        rows.push_back(std::move(row));
    }
    // setEntries empties what is shown, so the current search is applied again to the new entries.
    m_model->setEntries(std::move(rows));
    _applyFilter();
}

void WifiPartnerPickerScreenState::_applyFilter()
{
    m_model->applyQuery(m_search);
    Q_EMIT shownChanged();
}

std::vector<WifiPartnerEntry> WifiPartnerPickerScreenState::shownEntries() const
{
    std::vector<WifiPartnerEntry> shown;
    for (int i = 0; i < shownCount(); ++i)
        shown.push_back(m_entries[size_t(m_model->sourceIndex(i))]);
    return shown;
}

// An index outside the shown list maps to -1 and does nothing, and so does a pick while busy.
void WifiPartnerPickerScreenState::pick(int index)
{
    const int source = m_model->sourceIndex(index);
    if (source < 0 || busy())
        return;
    context().navigator().pop(m_entries[size_t(source)].toVariantMap());
}

} // namespace quelmar
