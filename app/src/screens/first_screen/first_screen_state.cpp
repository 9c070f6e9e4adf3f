/*
 * Keeps the mode chooser's version text and applies the chosen mode. Opening the page starts
 * _loadVersion, which fills in the version once the package info answers. Choosing Wi-Fi or cloud
 * stores the mode, warns when the settings refused it, and then restarts navigation.
 */
#include "first_screen_state.h"

#include "app/app_context.h"
#include "app/navigator.h"
#include "app/sign_out_store.h"
#include "config/wifi_config.h"
#include "platform/package_info.h"
#include "platform/plugin_registry.h"

#include <QPointer>

namespace quelmar {

QString FirstScreenState::versionCaption() const
{
    if (m_version.isEmpty())
        return QStringLiteral("Quelmar Mobile");
    return QStringLiteral("Quelmar Mobile Version ") + m_version;
}

QCoro::Task<> FirstScreenState::_loadVersion()
{
    QPointer self(this);
    QString version;
    try {
        version = co_await context().registry().service<PackageInfo>().version();
    } catch (...) {
        co_return; // the caption stays "Quelmar Mobile"
    }
    // The page may have closed while the version was loading; nothing is written to it then.
    if (!self)
        co_return;
    m_version = version;
    Q_EMIT versionChanged();
}

QCoro::Task<> FirstScreenState::_select(AppMode mode)
{
    QPointer self(this);
    AppContext &context = this->context();
    // setAppMode reports whether the mode was saved.
    const bool stored = co_await WifiConfig::setAppMode(context, mode);
    if (!self)
        co_return;
    // A choice the settings refuse holds for the run; the worker learns that first.
    if (!stored) {
        co_await storeFailureAlert(context, settingsForTheRunMessage);
        // The alert is awaited, so the page may be gone by the time it closes.
        if (!self)
            co_return;
    }
    context.navigator().restart();
}

} // namespace quelmar
