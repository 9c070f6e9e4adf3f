/*
 * Keeps the voice entry switches as process-wide static flags that other code reads directly,
 * together with the preference keys they are stored under. load() fills the flags, and each setter
 * updates a flag and then stores it.
 */
#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

namespace quelmar {

class PluginRegistry;

/** @brief The three stored switches of voice entry; all off unless stored. */
class VoiceQtySettings
{
public:
    // Renaming a key leaves any value stored under the old one unread.
    static inline const QString enabledKey = QStringLiteral("voice_input_enabled");
    static inline const QString repeatQtyKey = QStringLiteral("voice_repeat_enabled");
    static inline const QString autoSaveKey = QStringLiteral("voice_auto_save_enabled");

    static inline bool enabled = false;
    static inline bool repeatQty = false;
    static inline bool autoSave = false;

    static QCoro::Task<> load(PluginRegistry &registry);
    static QCoro::Task<> setEnabled(PluginRegistry &registry, bool value);
    static QCoro::Task<> setRepeatQty(PluginRegistry &registry, bool value);
    static QCoro::Task<> setAutoSave(PluginRegistry &registry, bool value);
};

} // namespace quelmar
