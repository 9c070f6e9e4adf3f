#pragma once

namespace quelmar {

class PluginRegistry;

/** @brief Registers the platform services in the documented order; the rest answer "not implemented". */
void registerPlugins(PluginRegistry &registry);

} // namespace quelmar
