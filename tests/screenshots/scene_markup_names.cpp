// Names holding "<S>", "<b>", "&lt;" and "<img>" tags, as a back office types them, on the
// cards of both roads: each drawn character for character (tests/support/markup_names.h).
#include "scene_registry.h"

#include "cloud_shell.h"
#include "cloud_sign_in.h"
#include "fake_cloud_api.h"
#include "fake_shop_pc.h"
#include "markup_names.h"
#include "screens/cloud/stock/stock_balance_state.h"
#include "screens/wifi/wifi_item_info_screen_state.h"
#include "test_app.h"
#include "wifi_sign_in.h"

#include <QQuickItem>

namespace quelmar {
namespace {

// Created on first use and never deleted here, so both servers and both scenes below share this
// one witness and its name.
MarkupWitness &witness()
{
    static auto *shared = new MarkupWitness;
    return *shared;
}

// A function-local static, so the server is started and set up only on the first call and every
// later caller reuses it.
FakeShopPc &pc()
{
    static FakeShopPc *server = [] {
        auto *s = new FakeShopPc;
        s->listenLocal();
        answerEverythingWithName(*s, witness().name());
        return s;
    }();
    return *server;
}

// Built the same way as pc(): one lazily started local server whose answers all carry the witness
// name.
FakeCloudApi &cloud()
{
    static FakeCloudApi *server = [] {
        auto *s = new FakeCloudApi;
        s->listenLocal();
        answerEverythingWithName(*s, witness().name());
        return s;
    }();
    return *server;
}

// Written by the cloud scene's prepare and read by its act, which receives only the root item.
TestApp *currentRun = nullptr;

const RegisterScene wifiItemCheck([] {
    Scene scene;
    scene.name = QStringLiteral("markup_names_wifi_item_info");
    scene.size = QSize(400, 900);
    scene.qml = QByteArrayLiteral("import Quelmar\nWifiItemInfoScreen {}\n");
    scene.prepare = [](TestApp &run) {
        useShopPc(run, pc().baseUrl(), WifiWarehouseModel{QStringLiteral("01"), witness().name()});
    };
    // The lookup runs only if the screen's state object is found; without one, the screen is
    // captured untouched.
    scene.act = [](QQuickItem *root) {
        if (auto *state = root->findChild<WifiItemInfoScreenState *>())
            state->_lookup(QStringLiteral("8850001"));
    };
    scene.settleMs = 900;
    return scene;
}());

const RegisterScene cloudStock([] {
    Scene scene;
    scene.name = QStringLiteral("markup_names_cloud_stock");
    scene.size = QSize(400, 700);
    scene.qml = QByteArrayLiteral("import Quelmar\nStockBalance { anchors.fill: parent }\n");
    scene.prepare = [](TestApp &run) {
        currentRun = &run;
        signInCloud(run, cloud());
    };
    scene.act = [](QQuickItem *root) { showLoadedPage<StockBalanceState>(*currentRun, root); };
    scene.settleMs = 900;
    return scene;
}());

} // namespace
} // namespace quelmar
