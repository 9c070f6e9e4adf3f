/*
 * Backs the Wi-Fi home page: a fixed table of seven tiles, a header naming the signed-in user and
 * warehouse, and sign-out. The table is one function-local static shared by every instance. The
 * constructor copies it into the tile model, and openMenu indexes the same table to find the page
 * and arguments to push, so tile position and table position always match. The header getters read
 * the app state live and are refreshed through headerChanged once the page opens and whenever the
 * user or warehouse changes. Sign-out asks first, ends the run's sign-in, restarts navigation and
 * then removes the stored sign-in.
 */
#include "wifi_main_menu_screen_state.h"

#include "app/shown_text.h"

#include "app/app_context.h"
#include "app/dialogs.h"
#include "app/navigator.h"
#include "app/sign_out_store.h"
#include "config/wifi_config.h"
#include "providers/app_state.h"
#include "theme/app_tokens.h"

#include <QPointer>

namespace quelmar {

const std::vector<WifiMenu> &WifiMainMenuScreenState::menus()
{
    // Built on the first call only. The codes are not in table order (01, 02, 08, 07, 09, 06, 05);
    // openMenu goes by position, not by code. The last field carries page arguments, so the two
    // order-scan tiles open the same page with docType RECEIVE or SALE.
    static const std::vector<WifiMenu> tiles = {
        {QStringLiteral("01"), QStringLiteral("qr_code_scanner"), false, QStringLiteral("สแกนตรวจสอบ"),
         QStringLiteral("สแกนตรวจสอบคงเหลือ ราคา และที่จัดเก็บสินค้า"), QStringLiteral("WifiItemInfoScreen"), {}},
        {QStringLiteral("02"), QStringLiteral("fact_check"), true, QStringLiteral("สินค้าคงเหลือ"),
         QStringLiteral("ดูสต๊อกคงเหลือ ที่จัดเก็บ สินค้าใกล้หมด"), QStringLiteral("WifiStockBalanceScreen"), {}},
        {QStringLiteral("08"), QStringLiteral("inventory_2"), true, QStringLiteral("จดออเดอร์รับของ"),
         QStringLiteral("สแกนของที่รับเข้า ส่งให้เครื่อง PC บันทึกรับ"), QStringLiteral("WifiOrderScanScreen"),
         {{QStringLiteral("docType"), QStringLiteral("RECEIVE")}}},
        {QStringLiteral("07"), QStringLiteral("shopping_cart"), true, QStringLiteral("จดออเดอร์เบิก/ขาย"),
         QStringLiteral("สแกนจดรายการให้ลูกค้า ส่งไปคิดเงินที่แคชเชียร์"), QStringLiteral("WifiOrderScanScreen"),
         {{QStringLiteral("docType"), QStringLiteral("SALE")}}},
        {QStringLiteral("09"), QStringLiteral("add_box"), true, QStringLiteral("สแกนเพิ่มสินค้า"),
         QStringLiteral("สแกนบาร์โค้ดที่ยังไม่มีในระบบ เพิ่มเป็นสินค้าใหม่จากมือถือ"), QStringLiteral("WifiQuickAddItemScreen"), {}},
        {QStringLiteral("06"), QStringLiteral("tv"), true, QStringLiteral("จอแสดงราคาลูกค้า"),
         QStringLiteral("วางแท็บเล็ตหันหน้าให้ลูกค้า แสดงรายการขายและ QR จ่ายเงิน"), QStringLiteral("WifiCustomerDisplayScreen"), {}},
        {QStringLiteral("05"), QStringLiteral("rule"), false, QStringLiteral("ตรวจนับสินค้า"),
         QStringLiteral("นับสินค้าจริงจากเอกสารบนคอมพิวเตอร์ Real-time"), QStringLiteral("WifiStockCountOrderScreen"), {}},
    };
    return tiles;
}

WifiMainMenuScreenState::WifiMainMenuScreenState(QObject *parent)
    : ScreenState(parent)
{
    // Set only here; the tiles never change afterwards.
    m_tiles.setRows(menus());
}

void WifiMainMenuScreenState::opened()
{
    AppState &state = context().state();
    connect(&state, &AppState::wifiUserChanged, this, &WifiMainMenuScreenState::headerChanged);
    connect(&state, &AppState::wifiWarehouseChanged, this, &WifiMainMenuScreenState::headerChanged);
    // Emitted at once because the getters return empty text until a context exists, and the
    // bindings must read again now that it does.
    Q_EMIT headerChanged();
}

QString WifiMainMenuScreenState::userName() const
{
    // Gives empty text without a context.
    return hasContext() ? ShownText::of(context().state().wifiUserDisplayName()) : QString();
}

QString WifiMainMenuScreenState::warehouseName() const
{
    return hasContext() ? ShownText::of(context().state().wifiWarehouseName()) : QString();
}

void WifiMainMenuScreenState::openMenu(int index)
{
    // Indexes outside the table are ignored; for example, 7 or -1 returns without navigating.
    if (index < 0 || index >= int(menus().size()))
        return;
    const WifiMenu &menu = menus()[size_t(index)];
    // The menu neither waits for the page nor reacts when it closes.
    context().navigator().push(menu.page, menu.args);
}

QCoro::Task<> WifiMainMenuScreenState::_signOut()
{
    QPointer self(this);
    AppContext &context = this->context();
    ConfirmRequest request{QColor::fromRgba(AppTokens::ink), QStringLiteral("logout"), signOutMessage};
    const bool yes = co_await context.dialogs().confirm(request);
    // Stops on "no" or when the page was destroyed while the dialog was open.
    if (!yes || !self)
        co_return;
    // Signed out in the run at once; the store follows, and a sign-out it refuses is told.
    WifiConfig::signOutOfRun(context);
    // The steps from here on use the context reference taken before the dialog, not the page's own
    // members.
    context.navigator().restart();
    co_await storeSignOut(context, WifiConfig::removeStoredSignIn(context));
}

} // namespace quelmar
