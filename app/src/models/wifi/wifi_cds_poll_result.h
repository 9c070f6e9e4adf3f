#pragma once

#include "models/wifi/wifi_cds_snapshot_model.h"

#include <QString>

#include <optional>

namespace quelmar {

/** @brief The result of one customer display poll; it has no JSON form of its own. */
struct WifiCdsPollResult {
    /** The answer's top-level "changed"; false when missing or not a boolean. */
    bool changed = false;
    std::optional<WifiCdsSnapshotModel> snapshot;
    /** The answer's top-level "pc_version" when it is a text. */
    std::optional<QString> pcVersion;

    bool operator==(const WifiCdsPollResult &) const = default;
};

} // namespace quelmar
