#pragma once

#include "models/json_model.h"

#include <QString>

#include <optional>
#include <vector>

namespace quelmar {

/** @brief The receive location the PC program proposes for an item. */
struct WifiResolveLocationModel {
    std::optional<QString> locationCode;
    std::optional<QString> locationName;
    std::optional<QString> source;

    static const FieldTable<WifiResolveLocationModel> &fields();
    static WifiResolveLocationModel fromJson(const Json &json) { return fields().read(json); }
    Json toJson() const { return fields().write(*this); }

    /** LocationCode is present and not empty. */
    bool hasLocation() const { return locationCode && !locationCode->isEmpty(); }

    bool operator==(const WifiResolveLocationModel &) const = default;
};

} // namespace quelmar
