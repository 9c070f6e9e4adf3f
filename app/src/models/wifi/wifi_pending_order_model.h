#pragma once

#include "models/json_model.h"

#include <QString>

#include <optional>
#include <vector>

namespace quelmar {

/** @brief A pending order sent from this device. */
struct WifiPendingOrderModel {
    std::optional<QString> orderNo;
    std::optional<QString> orderDate;
    std::optional<QString> status;
    std::optional<QString> docType;
    std::optional<QString> customerCode;
    std::optional<QString> customerName;
    std::optional<QString> supplierCode;
    std::optional<QString> supplierName;
    std::optional<QString> userCode;
    qint64 itemCount{};
    double estimatedTotal{};
    std::optional<QString> referNumber;

    static const FieldTable<WifiPendingOrderModel> &fields();
    static WifiPendingOrderModel fromJson(const Json &json) { return fields().read(json); }
    static std::vector<WifiPendingOrderModel> fromJsonList(const Json &list) { return fields().readList(list); }
    Json toJson() const { return fields().write(*this); }

    bool isPending() const { return status == u"PENDING"; }
    bool isClosed() const { return status == u"CLOSED"; }
    /** The supplier of a receive order, else the customer; "-" when that name is none or empty. */
    QString partnerName() const;
    /** The Thai label of the status; other statuses as they are, none as "-". */
    QString statusLabel() const;

    bool operator==(const WifiPendingOrderModel &) const = default;
};

} // namespace quelmar
