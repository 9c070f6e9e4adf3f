/*
 * Gives the one shared notifier, created on first call and never deleted.
 */
#include "barcode_settings_notifier.h"

namespace quelmar {

BarcodeSettingsNotifier &BarcodeSettingsNotifier::instance()
{
    static BarcodeSettingsNotifier *notifier = new BarcodeSettingsNotifier();
    return *notifier;
}

} // namespace quelmar
