#pragma once

#include <functional>

class QWindow;

namespace quelmar {

class PluginRegistry;

/**
 * @brief Registers this platform's services in the documented order. A service this platform lacks
 * answers "not available" (or, never registered, "not implemented").
 *
 * The dialogs of the services (print, save, open) are modal to the window @p window gives, the
 * program's window; without one, to the whole program. The folders they last used are kept in the
 * preferences @p registry holds.
 */
void registerPlugins(PluginRegistry &registry, std::function<QWindow *()> window = {});

} // namespace quelmar
