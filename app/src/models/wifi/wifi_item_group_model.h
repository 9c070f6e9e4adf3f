/*
 * Declares an item group as two optional texts. It has no fromJsonList of its own, and the
 * quick-add master holds groups in a vector field.
 */
#pragma once

#include "models/json_model.h"

#include <QString>

#include <optional>
#include <vector>

namespace quelmar {

/** @brief An item group. */
struct WifiItemGroupModel {
    std::optional<QString> itemGroupCode;
    std::optional<QString> description;

    static const FieldTable<WifiItemGroupModel> &fields();
    static WifiItemGroupModel fromJson(const Json &json) { return fields().read(json); }
    Json toJson() const { return fields().write(*this); }

    bool operator==(const WifiItemGroupModel &) const = default;
};

} // namespace quelmar
