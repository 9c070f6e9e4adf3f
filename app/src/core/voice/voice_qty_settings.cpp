#include "voice_qty_settings.h"

#include "app/app_context.h"
#include "platform/plugin_registry.h"
#include "platform/preferences.h"

namespace quelmar {

namespace {

Preferences &prefs(AppContext &context)
{
    return context.registry().service<Preferences>();
}

} // namespace

QCoro::Task<> VoiceQtySettings::load(AppContext &context)
{
    Preferences &p = prefs(context);
    enabled = (co_await p.getBool(enabledKey)).value_or(false);
    repeatQty = (co_await p.getBool(repeatQtyKey)).value_or(false);
    autoSave = (co_await p.getBool(autoSaveKey)).value_or(false);
}

QCoro::Task<> VoiceQtySettings::setEnabled(AppContext &context, bool value)
{
    enabled = value;
    co_await prefs(context).setBool(enabledKey, value);
}

QCoro::Task<> VoiceQtySettings::setRepeatQty(AppContext &context, bool value)
{
    repeatQty = value;
    co_await prefs(context).setBool(repeatQtyKey, value);
}

QCoro::Task<> VoiceQtySettings::setAutoSave(AppContext &context, bool value)
{
    autoSave = value;
    co_await prefs(context).setBool(autoSaveKey, value);
}

} // namespace quelmar
