#pragma once

#include "models/json_model.h"

#include <QString>

#include <optional>
#include <vector>

namespace quelmar {

/** @brief One item line of a count document at a location. */
struct WifiStockCountItemModel {
    std::optional<QString> stockCountOrderNumber;
    std::optional<QString> itemCode;
    std::optional<QString> itemDescription1;
    std::optional<QString> groupName;
    std::optional<QString> unitName;
    std::optional<QString> locationCode;
    std::optional<QString> locationName;
    double priceUnit{};
    double onhandQty{};
    double countedQty{};
    double diffQty{};
    std::optional<QString> countedDate;
    std::optional<QString> status;
    qint64 stockCountRunning{};
    bool hasImage{};
    std::optional<QString> imageDate;

    static const FieldTable<WifiStockCountItemModel> &fields();
    static WifiStockCountItemModel fromJson(const Json &json) { return fields().read(json); }
    static std::vector<WifiStockCountItemModel> fromJsonList(const Json &list) { return fields().readList(list); }
    Json toJson() const { return fields().write(*this); }

    /** A line without a running number in the document, or one the PC program marks "EXCESS". */
    bool isExcess() const { return stockCountRunning == 0 || status == u"EXCESS"; }
    /** A counted date, or else a counted quantity other than 0. */
    bool isCounted() const { return (countedDate && !countedDate->isEmpty()) || countedQty != 0; }

    bool operator==(const WifiStockCountItemModel &) const = default;
};

} // namespace quelmar
