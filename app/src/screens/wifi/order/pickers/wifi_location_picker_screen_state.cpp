/*
 * Backs the Wi-Fi location picker page. showWifiLocationPicker pushes the page with the locations
 * flattened to page-arg maps, then awaits the value the page pops and reads it back as a location
 * or none. The state builds list-model entries and a parallel vector of locations from those maps,
 * and filters the model by the search text. Picking maps a shown row back to its source location
 * through the model's sourceIndex and pops that location, while cancel pops with no value.
 */
#include "wifi_location_picker_screen_state.h"

#include "app/app_context.h"
#include "app/navigator.h"
#include "app/page_args.h"
#include "app/shown_text.h"

#include <QDebug>
#include <QJsonDocument>

namespace quelmar {

namespace {

QString textOf(const std::optional<QString> &text)
{
    return text.value_or(QString());
}

} // namespace

QCoro::Task<std::optional<WifiStockCountLocationModel>>
showWifiLocationPicker(AppContext &context, std::vector<WifiStockCountLocationModel> locations, QString subtitle)
{
    QVariantMap args;
    args.insert(QStringLiteral("locations"), WifiLocationPickerScreenState::toMaps(locations));
    args.insert(QStringLiteral("subtitle"), ShownText::of(subtitle)); // shown only
    const QVariant chosen = co_await context.navigator().push(QStringLiteral("WifiLocationPickerScreen"), args);
    co_return WifiLocationPickerScreenState::fromMap(chosen);
}

WifiLocationPickerScreenState::WifiLocationPickerScreenState(QObject *parent)
    : ScreenState(parent)
    , m_model(new WifiPickerListModel(this))
{
}

QVariantList WifiLocationPickerScreenState::toMaps(const std::vector<WifiStockCountLocationModel> &locations)
{
    return pageArgsOf(locations);
}

std::optional<WifiStockCountLocationModel> WifiLocationPickerScreenState::fromMap(const QVariant &map)
{
    return readPageArg<WifiStockCountLocationModel>(map);
}

void WifiLocationPickerScreenState::setLocationMaps(const QVariantList &maps)
{
    m_maps = maps;
    m_locations.clear();
    std::vector<WifiPickerEntry> entries;
    for (const QVariant &map : maps) {
        std::optional<WifiStockCountLocationModel> location = fromMap(map);
        // Maps that do not read as a location are skipped for both the entries and m_locations,
        // keeping the two index-aligned, which sourceIndex lookups rely on.
        if (!location)
            continue;
        WifiPickerEntry entry;
        // The title falls back from name to code to "-". A location with only code "A1" is
        // therefore titled "A1" and captioned "A1".
        entry.title = textOf(location->locationName);
        if (entry.title.isEmpty())
            entry.title = textOf(location->locationCode);
        if (entry.title.isEmpty())
            entry.title = QStringLiteral("-");
        entry.caption = textOf(location->locationCode);
        // Search matches against the lowercased code and name; how the query itself is compared is
        // left to the model's applyQuery.
        entry.searchTexts = {textOf(location->locationCode).toLower(), textOf(location->locationName).toLower()};
        entries.push_back(std::move(entry));
        m_locations.push_back(std::move(*location));
    }
    m_model->setEntries(std::move(entries));
    Q_EMIT locationsChanged();
    // Re-applies the current search so that a newly set list shows already filtered.
    _applyFilter();
}

void WifiLocationPickerScreenState::setSearchText(const QString &text)
{
    if (m_search == text)
        return;
    m_search = text;
    Q_EMIT searchTextChanged();
    _applyFilter();
}

void WifiLocationPickerScreenState::_applyFilter()
{
    m_model->applyQuery(m_search);
    Q_EMIT shownChanged();
}

std::vector<WifiStockCountLocationModel> WifiLocationPickerScreenState::shownLocations() const
{
    std::vector<WifiStockCountLocationModel> shown;
    for (int i = 0; i < shownCount(); ++i)
        shown.push_back(m_locations[size_t(m_model->sourceIndex(i))]);
    return shown;
}

void WifiLocationPickerScreenState::pick(int index)
{
    const int source = m_model->sourceIndex(index);
    // A negative source index, for a row the model cannot map, pops nothing and leaves the page
    // open.
    if (source >= 0)
        context().navigator().pop(pageArgOf(m_locations[size_t(source)].toJson()));
}

void WifiLocationPickerScreenState::cancel()
{
    context().navigator().pop();
}

} // namespace quelmar
