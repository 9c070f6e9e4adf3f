/*
 * Declares a unit of measure as two optional texts. It has no list reader of its own, and the
 * quick-add master holds units in a vector field.
 */
#pragma once

#include "models/json_model.h"

#include <QString>

#include <optional>
#include <vector>

namespace quelmar {

/** @brief A unit of measure. */
struct WifiUnitModel {
    std::optional<QString> unitCode;
    std::optional<QString> description;

    static const FieldTable<WifiUnitModel> &fields();
    static WifiUnitModel fromJson(const Json &json) { return fields().read(json); }
    Json toJson() const { return fields().write(*this); }

    bool operator==(const WifiUnitModel &) const = default;
};

} // namespace quelmar
