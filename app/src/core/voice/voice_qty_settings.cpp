/*
 * Reads and writes the voice entry switches through the registry's Preferences service, keeping
 * the static flags of VoiceQtySettings in step.
 */
#include "voice_qty_settings.h"

#include "platform/plugin_registry.h"
#include "platform/preferences.h"

namespace quelmar {

namespace {

Preferences &prefs(PluginRegistry &registry)
{
    return registry.service<Preferences>();
}

} // namespace

QCoro::Task<> VoiceQtySettings::load(PluginRegistry &registry)
{
    Preferences &p = prefs(registry);
    // Each key is read in turn; one that was never stored reads as off.
    enabled = (co_await p.getBool(enabledKey)).value_or(false);
    repeatQty = (co_await p.getBool(repeatQtyKey)).value_or(false);
    autoSave = (co_await p.getBool(autoSaveKey)).value_or(false);
}

QCoro::Task<> VoiceQtySettings::setEnabled(PluginRegistry &registry, bool value)
{
    // The flag changes before the write is awaited, so code reading it sees the new value at once.
    enabled = value;
    co_await prefs(registry).setBool(enabledKey, value);
}

QCoro::Task<> VoiceQtySettings::setRepeatQty(PluginRegistry &registry, bool value)
{
    repeatQty = value;
    co_await prefs(registry).setBool(repeatQtyKey, value);
}

QCoro::Task<> VoiceQtySettings::setAutoSave(PluginRegistry &registry, bool value)
{
    autoSave = value;
    co_await prefs(registry).setBool(autoSaveKey, value);
}

} // namespace quelmar
