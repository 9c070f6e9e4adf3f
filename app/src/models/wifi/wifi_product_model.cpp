/*
 * Builds the key table for a product found by barcode. It pairs each PascalCase key with one
 * member, including the four extra prices and the EnablePriceLevel flag, and fromJson and toJson
 * in the header rely on it.
 */
#include "wifi_product_model.h"

namespace quelmar {

const FieldTable<WifiProductModel> &WifiProductModel::fields()
{
    // Built once on the first call, as a function-local static, and shared by every later call.
    static const auto table = FieldTable<WifiProductModel>()
                                  .add("ItemCode", &WifiProductModel::itemCode)
                                  .add("ItemDescription1", &WifiProductModel::itemDescription1)
                                  .add("ItemDescription2", &WifiProductModel::itemDescription2)
                                  .add("UnitCode", &WifiProductModel::unitCode)
                                  .add("UnitName", &WifiProductModel::unitName)
                                  .add("ItemGroupCode", &WifiProductModel::itemGroupCode)
                                  .add("ItemGroupName", &WifiProductModel::itemGroupName)
                                  .add("CostUnit", &WifiProductModel::costUnit)
                                  .add("PriceUnit", &WifiProductModel::priceUnit)
                                  .add("MinStock", &WifiProductModel::minStock)
                                  .add("MaxStock", &WifiProductModel::maxStock)
                                  .add("IsActive", &WifiProductModel::isActive)
                                  .add("ExtraPrice1", &WifiProductModel::extraPrice1)
                                  .add("ExtraPrice2", &WifiProductModel::extraPrice2)
                                  .add("ExtraPrice3", &WifiProductModel::extraPrice3)
                                  .add("ExtraPrice4", &WifiProductModel::extraPrice4)
                                  .add("EnablePriceLevel", &WifiProductModel::enablePriceLevel);
    return table;
}

} // namespace quelmar
