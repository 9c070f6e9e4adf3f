#pragma once

#include <QObject>

namespace quelmar {

/**
 * @brief Tells views that the scanner settings changed, so that scan fields and the settings
 * dialog show the new values. The values themselves stay in BarcodeSettings.
 */
class BarcodeSettingsNotifier : public QObject
{
    Q_OBJECT

public:
    static BarcodeSettingsNotifier &instance();

Q_SIGNALS:
    void changed();

private:
    BarcodeSettingsNotifier() = default;
};

} // namespace quelmar
