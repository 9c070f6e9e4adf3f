/*
 * Reads the four scanner and counting settings from the registry's Preferences service into
 * BarcodeSettings' static fields, falling back to defaults when nothing is stored, and writes the
 * three switches back. Each setter assigns the field before it awaits the write.
 */
#include "barcode_settings.h"

#include "platform/plugin_registry.h"
#include "platform/preferences.h"

namespace quelmar {

namespace {

Preferences &prefs(PluginRegistry &registry)
{
    return registry.service<Preferences>();
}

/** A whole number stored as an integer or as a text; anything else gives the fallback. */
int wholeNumberOr(const QVariant &v, int fallback)
{
    if (!v.isValid())
        return fallback;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return v.toInt();
    default:
        break;
    }
    // Any other type is read through its text: "12" gives 12, while "12a" or an empty text gives
    // the fallback.
    bool ok = false;
    const int n = v.toString().toInt(&ok);
    return ok ? n : fallback;
}

} // namespace

QCoro::Task<> BarcodeSettings::load(PluginRegistry &registry)
{
    Preferences &p = prefs(registry);
    // When getBool gives no value for a key, the default stays.
    wedgeEnabled = (co_await p.getBool(wedgeEnabledKey)).value_or(true);
    hideSoftKeyboard = (co_await p.getBool(hideSoftKeyboardKey)).value_or(false);
    // This is read as a plain value, so a limit stored as text still loads.
    stockCountMaxQty = wholeNumberOr(co_await p.value(stockCountMaxQtyKey), 999);
    autoAddOneQty = (co_await p.getBool(autoAddOneQtyKey)).value_or(false);
}

QCoro::Task<> BarcodeSettings::setWedgeEnabled(PluginRegistry &registry, bool value)
{
    wedgeEnabled = value;
    co_await prefs(registry).setBool(wedgeEnabledKey, value);
}

QCoro::Task<> BarcodeSettings::setHideSoftKeyboard(PluginRegistry &registry, bool value)
{
    hideSoftKeyboard = value;
    co_await prefs(registry).setBool(hideSoftKeyboardKey, value);
}

QCoro::Task<> BarcodeSettings::setAutoAddOneQty(PluginRegistry &registry, bool value)
{
    autoAddOneQty = value;
    co_await prefs(registry).setBool(autoAddOneQtyKey, value);
}

} // namespace quelmar
