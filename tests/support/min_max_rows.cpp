/*
 * Builds count min/max rows coded prefix plus 10000+i, with limits of 20 and 120 on each; a row
 * whose index divides by 3 gets the second group name.
 */
#include "min_max_rows.h"

#include <string>

namespace quelmar {

Json minMaxRows(const char *prefix, int count, bool underMinimum)
{
    Json rows = Json::array();
    for (int i = 0; i < count; ++i) {
        const std::string code = std::string(prefix) + std::to_string(10000 + i);
        // With underMinimum set, quantities cycle through 0 to 19, each below MinStock; otherwise
        // they run 150 to 239, each above MaxStock. For example, i=25 gives 5 or 175.
        rows.push_back(Json{{"ItemCode", code},
                            {"ItemDescription", "สินค้าตัวอย่าง " + code},
                            {"ItemGroupName", i % 3 ? "เครื่องดื่ม" : "ของใช้ในบ้าน"},
                            {"Barcode", "885" + std::to_string(1000000000 + i)},
                            {"UnitCode", "PCS"},
                            {"Quantity", underMinimum ? double(i % 20) : 150.0 + i % 90},
                            {"MinStock", 20.0},
                            {"MaxStock", 120.0}});
    }
    return rows;
}

} // namespace quelmar
