/*
 * Exposes the hide-keyboard scanner setting. It re-announces the setting whenever the shared
 * settings notifier reports a change, so bound views read it again.
 */
#include "barcode_scan_field_state.h"

#include "core/barcode/barcode_settings.h"
#include "core/barcode/barcode_settings_notifier.h"

namespace quelmar {

BarcodeScanFieldState::BarcodeScanFieldState(QObject *parent)
    : QObject(parent)
{
    connect(&BarcodeSettingsNotifier::instance(), &BarcodeSettingsNotifier::changed, this,
            &BarcodeScanFieldState::settingsChanged);
}

bool BarcodeScanFieldState::hideSoftKeyboard() const
{
    return BarcodeSettings::hideSoftKeyboard;
}

} // namespace quelmar
