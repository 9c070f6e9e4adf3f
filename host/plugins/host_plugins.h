#pragma once

namespace quelmar {

class PluginRegistry;

/**
 * @brief Registers this platform's services in the documented order. A service this platform lacks
 * answers "not available" (or, never registered, "not implemented").
 */
void registerPlugins(PluginRegistry &registry);

} // namespace quelmar
