#pragma once

#include "models/json_model.h"
#include "models/wifi/wifi_unit_model.h"
#include "models/wifi/wifi_item_group_model.h"

#include <QString>

#include <optional>
#include <vector>

namespace quelmar {

/** @brief The shop's permissions, units and item groups for adding an item from the device. */
struct WifiQuickAddMasterModel {
    bool allowQuickAdd{};
    bool allowSetPrice{};
    std::vector<WifiUnitModel> units;
    std::vector<WifiItemGroupModel> itemGroups;

    static const FieldTable<WifiQuickAddMasterModel> &fields();
    static WifiQuickAddMasterModel fromJson(const Json &json) { return fields().read(json); }
    Json toJson() const { return fields().write(*this); }

    bool operator==(const WifiQuickAddMasterModel &) const = default;
};

} // namespace quelmar
