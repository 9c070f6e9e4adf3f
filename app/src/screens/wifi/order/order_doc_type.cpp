/*
 * Builds the two order kinds, sale/issue and goods receipt. Each is a function-local static that a
 * lambda fills once on the first call, so every caller gets a reference to the same object for the
 * program's life. byCode maps the code a screen receives back to one of the two by comparing it
 * with each constant's code.
 */
#include "order_doc_type.h"

namespace quelmar {

const OrderDocType &OrderDocType::sale()
{
    // The lambda runs only on the first call, and the language makes that initialisation
    // thread-safe. Being inside a member function, it may use the private constructor.
    static const OrderDocType kind = [] {
        OrderDocType t;
        t.code = QStringLiteral("SALE");
        t.title = QStringLiteral("จดออเดอร์เบิก/ขาย");
        t.cartTitle = QStringLiteral("ตะกร้าออเดอร์");
        t.todayTitle = QStringLiteral("ออเดอร์วันนี้");
        t.partnerNoun = QStringLiteral("ลูกค้า");
        t.partnerRowLabel = QStringLiteral("ลูกค้า/เบิกไปยัง");
        t.partnerPlaceholder = QStringLiteral("ลูกค้าทั่วไป (ราคาปกติ)");
        t.pickPartnerTitle = QStringLiteral("เลือกลูกค้า");
        t.partnerRequiredMessage = QStringLiteral("กรุณาเลือกลูกค้าก่อนส่งออเดอร์");
        t.icon = QStringLiteral("shopping_cart");
        t.emptyTitle = QStringLiteral("สแกนสินค้าเพื่อจดออเดอร์");
        // The hint spans two lines, split at the \n inside the text.
        t.emptyHint = QStringLiteral("จดรายการสินค้า แล้วส่งออเดอร์ไปที่เครื่อง PC\n"
                                     "ยิงบาร์โค้ดด้วยเครื่องสแกน หรือแตะปุ่มกล้องด้านล่าง");
        t.qtyLabel = QStringLiteral("จำนวน");
        t.priceNote = QStringLiteral("ราคาทั้งหมดเป็นราคาโดยประมาณ - ยืนยันราคาจริงที่เครื่อง PC");
        // The sale kind asks for no receive location and shows prices; the receipt kind below sets
        // both flags the other way.
        t.needsReceiveLocation = false;
        t.showPrice = true;
        return t;
    }();
    return kind;
}

const OrderDocType &OrderDocType::receive()
{
    static const OrderDocType kind = [] {
        OrderDocType t;
        t.code = QStringLiteral("RECEIVE");
        t.title = QStringLiteral("จดออเดอร์รับของ");
        t.cartTitle = QStringLiteral("ตะกร้ารับของ");
        t.todayTitle = QStringLiteral("ออเดอร์รับของวันนี้");
        t.partnerNoun = QStringLiteral("ผู้ขาย");
        t.partnerRowLabel = QStringLiteral("รับสินค้าจาก");
        t.partnerPlaceholder = QStringLiteral("ยังไม่เลือก");
        t.pickPartnerTitle = QStringLiteral("เลือกผู้ขาย");
        t.partnerRequiredMessage = QStringLiteral("กรุณาเลือกผู้ขายก่อนส่งออเดอร์");
        t.icon = QStringLiteral("inventory_2");
        t.emptyTitle = QStringLiteral("สแกนสินค้าที่รับเข้า");
        t.emptyHint = QStringLiteral("จดของที่รับเข้าคลัง แล้วส่งไปให้เครื่อง PC บันทึกรับ\n"
                                     "ยิงบาร์โค้ดด้วยเครื่องสแกน หรือแตะปุ่มกล้องด้านล่าง");
        t.qtyLabel = QStringLiteral("จำนวนรับเข้า");
        t.priceNote = QStringLiteral("ราคาทุนกรอกที่เครื่อง PC ตอนบันทึกรับ - แอปจดแค่รายการและจำนวน");
        t.needsReceiveLocation = true;
        t.showPrice = false;
        return t;
    }();
    return kind;
}

const OrderDocType *OrderDocType::byCode(const QString &code)
{
    // Calling sale() and receive() here also builds the constants on first use. The comparison is
    // exact, so "sale" or " SALE" returns nullptr.
    if (code == sale().code)
        return &sale();
    if (code == receive().code)
        return &receive();
    return nullptr;
}

} // namespace quelmar
