/*
 * Builds the canned replies a fake shop PC gives, keyed by operation name, with one ordinary
 * answer for each operation in the map: a single item A1 in warehouse 01, one customer, one
 * pending order and one stock count. quickAddMasterAnswer gives a separate quick add master record
 * with price setting off and a named unit and group. answerEverything installs the whole map on a
 * FakeShopPc one reply at a time.
 */
#include "every_shop_answer.h"

namespace quelmar {

std::map<QString, FakeReply> everyShopAnswer()
{
    std::map<QString, FakeReply> answers;
    answers[QStringLiteral("testConnectDB")] = FakeReply::ok(Json::object());
    answers[QStringLiteral("login")] = FakeReply::ok(Json{{"UserCode", "U02"}, {"FirstName", "สมหญิง"}});
    // Only warehouse 02 is listed here, while the item rows below carry warehouse 01.
    answers[QStringLiteral("getWarehouses")] = FakeReply::ok(Json::array({Json{{"WhouseCode", "02"}, {"WhouseName", "หลังร้าน"}}}));
    // One item value is shared by the summary and the active list, so both answer with the same
    // row.
    const Json item{{"ItemCode", "A1"}, {"ItemDescription1", "กาแฟ"}, {"WhouseCode", "01"}, {"OnhandQty", 5}};
    answers[QStringLiteral("getStockBalanceSummary")] = FakeReply::ok(Json::array({item}));
    answers[QStringLiteral("getActiveItemList")] = FakeReply::ok(Json::array({item}));
    // The two locations hold 2 and 3, which add up to the item's on hand of 5.
    answers[QStringLiteral("getStockBalanceByItemLocation")] = FakeReply::ok(Json::array({Json{{"LocationCode", "L1"}, {"OnhandQty", 2}}, Json{{"LocationCode", "L2"}, {"OnhandQty", 3}}}));
    answers[QStringLiteral("getInventoryByItemCode")] = FakeReply::ok(Json::array({Json{{"LocationCode", "L1"}, {"OnhandQty", 2}}}));
    answers[QStringLiteral("getProductsByBarcode")] = FakeReply::ok(Json{{"ItemCode", "A1"}, {"ItemDescription1", "กาแฟ"}, {"IsActive", true}});
    answers[QStringLiteral("receiveResolveLocation")] = FakeReply::ok(Json{{"LocationCode", "R1"}, {"LocationName", "ชั้นรับ 1"}});
    answers[QStringLiteral("getCustomers")] = FakeReply::ok(Json::array({Json{{"CustomerCode", "C1"}, {"CustomerName", "ร้านสมศรี"}}}));
    answers[QStringLiteral("pendingOrderGetList")] = FakeReply::ok(Json::array({Json{{"OrderNo", "SO1"}, {"DocType", "SALE"}, {"Status", "PENDING"}, {"ItemCount", 1}}}));
    // Operations that return nothing answer ok with JSON null as data; pendingOrderCreate answers
    // with just the new order number.
    answers[QStringLiteral("pendingOrderCancel")] = FakeReply::ok(nullptr);
    answers[QStringLiteral("pendingOrderCreate")] = FakeReply::ok("SO2");
    // The stock count answers use lower-camel field names, unlike the capitalised ones above.
    answers[QStringLiteral("stockCountGetOrderList")] = FakeReply::ok(Json::array({Json{{"orderNumber", "SC1"}, {"warehouseCode", "01"}}}));
    answers[QStringLiteral("stockCountGetLocationList")] = FakeReply::ok(Json::array({Json{{"locationCode", "L1"}, {"totalLine", 2}}}));
    answers[QStringLiteral("stockCountGetItemByLocation")] = FakeReply::ok(Json::array({Json{{"itemCode", "A1"}, {"onhandQty", 2}}}));
    answers[QStringLiteral("quickAddGetMasterData")] = FakeReply::ok(Json{{"AllowQuickAdd", true}, {"AllowSetPrice", true},
                                {"Units", Json::array({Json{{"UnitCode", "PCS"}}})},
                                {"ItemGroups", Json::array({Json{{"ItemGroupCode", "G1"}}})}});
    answers[QStringLiteral("quickAddCreateItem")] = FakeReply::ok(Json{{"ItemCode", "885"}});
    answers[QStringLiteral("updateProductImage")] = FakeReply::ok(nullptr);
    answers[QStringLiteral("stockCountGetItemByBarcode")] = FakeReply::ok(Json{{"itemCode", "A1"}, {"onhandQty", 2}, {"stockCountRunning", 1}});
    answers[QStringLiteral("stockCountSaveCount")] = FakeReply::ok(Json{{"itemCode", "A1"}, {"onhandQty", 2}, {"countedQty", 3}});
    answers[QStringLiteral("customerDisplayGetState")] = FakeReply::ok(Json{{"Version", 2}});
    return answers;
}

FakeReply quickAddMasterAnswer()
{
    // Unlike the quickAddGetMasterData entry in everyShopAnswer, price setting is off here, the
    // unit and group carry descriptions, and the group code is G01 rather than G1.
    Json master = Json::object();
    master["AllowQuickAdd"] = true;
    master["AllowSetPrice"] = false;
    master["Units"] = Json::array({Json{{"UnitCode", "PCS"}, {"Description", "ชิ้น"}}});
    master["ItemGroups"] = Json::array({Json{{"ItemGroupCode", "G01"}, {"Description", "ทั่วไป"}}});
    return FakeReply::ok(master);
}

void answerEverything(FakeShopPc &pc)
{
    for (const auto &[operation, answer] : everyShopAnswer())
        pc.reply(operation, answer);
}

} // namespace quelmar
