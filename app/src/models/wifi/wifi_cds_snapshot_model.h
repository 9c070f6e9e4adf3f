/*
 * Declares the till snapshot for the customer display: a version number, state and names, the sale
 * lines, money and payment values as text, and a test for a QR payload.
 */
#pragma once

#include "models/json_model.h"
#include "models/wifi/wifi_cds_item_model.h"

#include <QString>

#include <optional>
#include <vector>

namespace quelmar {

/** @brief The customer display's snapshot of the till; money values are texts as the PC program formats them. */
struct WifiCdsSnapshotModel {
    qint64 version{};
    std::optional<QString> state;
    std::optional<QString> companyName;
    std::optional<QString> customerName;
    // Empty by default. Equality compares the lines in order, so the same lines in another order
    // are not equal.
    std::vector<WifiCdsItemModel> items;
    std::optional<QString> totalPrice;
    std::optional<QString> discountTotal;
    std::optional<QString> grandTotal;
    std::optional<QString> paymentType;
    std::optional<QString> cash;
    std::optional<QString> change;
    std::optional<QString> promptpayPayload;
    std::optional<QString> promptpayAmount;

    static const FieldTable<WifiCdsSnapshotModel> &fields();
    static WifiCdsSnapshotModel fromJson(const Json &json) { return fields().read(json); }
    Json toJson() const { return fields().write(*this); }

    // True only when the payload exists and is not empty, so both none and "" give false.
    bool hasQr() const { return promptpayPayload && !promptpayPayload->isEmpty(); }

    bool operator==(const WifiCdsSnapshotModel &) const = default;
};

} // namespace quelmar
