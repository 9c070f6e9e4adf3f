#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

namespace quelmar {

class PluginRegistry;

/**
 * @brief Stored scanner and counting settings, loaded at start-up and read directly by the scanning screens.
 *
 * Setters change the value in memory first, then write it; a failed write keeps the new value for the run.
 */
class BarcodeSettings
{
public:
    static inline const QString wedgeEnabledKey = QStringLiteral("scanner_wedge_enabled");
    static inline const QString hideSoftKeyboardKey = QStringLiteral("scanner_hide_soft_keyboard");
    static inline const QString stockCountMaxQtyKey = QStringLiteral("stock_count_max_qty_value");
    static inline const QString autoAddOneQtyKey = QStringLiteral("stockcount_auto_increase_qty");

    static inline bool wedgeEnabled = true;
    static inline bool hideSoftKeyboard = false;
    static inline int stockCountMaxQty = 999;
    static inline bool autoAddOneQty = false;

    static QCoro::Task<> load(PluginRegistry &registry);
    static QCoro::Task<> setWedgeEnabled(PluginRegistry &registry, bool value);
    static QCoro::Task<> setHideSoftKeyboard(PluginRegistry &registry, bool value);
    static QCoro::Task<> setAutoAddOneQty(PluginRegistry &registry, bool value);
};

} // namespace quelmar
