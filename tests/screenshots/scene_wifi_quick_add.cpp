// The quick add page with a sample PC program on loopback: waiting for a scan, a filled form with
// a photo, saving, and a shop that does not allow it.
#include "sample_jpeg.h"
#include "scene_registry.h"

#include "fake_shop_pc.h"
#include "providers/app_state.h"
#include "screens/wifi/quickadd/wifi_quick_add_item_screen_state.h"
#include "test_app.h"
#include "wifi_sign_in.h"

#include <QImage>
#include <QPainter>
#include <QQuickItem>

namespace quelmar {
namespace {

// Takes the code key from the caller, because units use "UnitCode" and groups use "ItemGroupCode".
Json entry(const char *codeKey, const char *code, const char *description)
{
    Json e = Json::object();
    e[codeKey] = code;
    e["Description"] = description;
    return e;
}

// The only caller passes allowSetPrice as true. The third unit, "BOX", has an empty description.
Json master(bool allowQuickAdd, bool allowSetPrice)
{
    Json m = Json::object();
    m["AllowQuickAdd"] = allowQuickAdd;
    m["AllowSetPrice"] = allowSetPrice;
    m["Units"] = Json::array({entry("UnitCode", "BTL", "ขวด"), entry("UnitCode", "PCK", "แพ็ค"), entry("UnitCode", "BOX", "")});
    m["ItemGroups"] = Json::array({entry("ItemGroupCode", "DRK", "เครื่องดื่ม"), entry("ItemGroupCode", "SNK", "ขนม")});
    return m;
}

// Draws a 480x480 picture and encodes it as a JPEG at quality 90. The image picker can then hand
// the page real image bytes.
QByteArray samplePhoto()
{
    QImage image(480, 480, QImage::Format_RGB32);
    image.fill(QColor(0x8f, 0xc8, 0xe8));
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x2f, 0x6f, 0xb0));
    painter.drawRoundedRect(170, 60, 140, 360, 40, 40);
    painter.setBrush(Qt::white);
    painter.drawRect(170, 200, 140, 80);
    painter.end();
    return encodedImage(image, "JPEG", 90);
}

/** The sample PC program shared by the scenes of one run; its answers are set by each scene. */
FakeShopPc &pc()
{
    static FakeShopPc *server = [] {
        auto *s = new FakeShopPc;
        s->listenLocal();
        // A null answer for every barcode, so any scanned code is treated as one the shop does not
        // know yet.
        s->reply(QStringLiteral("getProductsByBarcode"), FakeReply::ok(nullptr));
        return s;
    }();
    return *server;
}

void signIn(TestApp &run)
{
    // Signs in with no warehouse chosen.
    signInWifi(run, pc().baseUrl(), {.warehouse = std::nullopt});
}

/** Scans a new code and fills the form as a user would; with @p save, starts saving. */
void fillForm(QQuickItem *root, bool save)
{
    auto *state = root->findChild<WifiQuickAddItemScreenState *>();
    if (!state)
        return;
    // Waits for the scan to finish before any field is set.
    TestApp::await(state->_onScan(QStringLiteral("8851234567890")));
    state->setName(QStringLiteral("น้ำแร่ธรรมชาติ 1.5 ลิตร"));
    state->setDescription(QStringLiteral("ขวดพลาสติก แพ็ค 6"));
    // "PCK" is one of the unit codes that master() sends.
    state->chooseUnit(QStringLiteral("PCK"));
    state->setSalePrice(QStringLiteral("89"));
    state->setCost(QStringLiteral("62.5"));
    // The photo comes from the bytes that prepare put into imagePicker().next.
    TestApp::await(state->_takePhoto());
    // save() is not awaited, so the screenshot can catch the save still running. The busy scene
    // delays the create reply by 5000 ms to hold that state.
    if (save)
        state->save();
}

Scene quickAdd(const QString &name, QSize size, bool allowQuickAdd, int createDelayMs,
               std::function<void(QQuickItem *)> act)
{
    Scene scene;
    scene.name = name;
    scene.size = size;
    scene.qml = QByteArrayLiteral("import Quelmar\nWifiQuickAddItemScreen {}\n");
    // The server is shared by all scenes of the run, so each prepare sets the master data and
    // create replies again. Each set overrides what the previous scene left.
    scene.prepare = [allowQuickAdd, createDelayMs](TestApp &run) {
        signIn(run);
        pc().reply(QStringLiteral("quickAddGetMasterData"), FakeReply::ok(master(allowQuickAdd, true)));
        // A delay of 0 answers at once. 5000 holds the busy scene in its saving state.
        pc().reply(QStringLiteral("quickAddCreateItem"), FakeReply::ok(nullptr).after(createDelayMs));
        run.imagePicker().next = samplePhoto();
    };
    scene.act = std::move(act);
    scene.settleMs = 500;
    return scene;
}

const RegisterScene empty(quickAdd(QStringLiteral("wifi_quick_add_empty"), QSize(420, 760), true, 0, {}));
const RegisterScene filled(quickAdd(QStringLiteral("wifi_quick_add_filled"), QSize(420, 1000), true, 0,
                                    [](QQuickItem *root) { fillForm(root, false); }));
const RegisterScene busy(quickAdd(QStringLiteral("wifi_quick_add_busy"), QSize(420, 1000), true, 5000,
                                  [](QQuickItem *root) { fillForm(root, true); }));
// AllowQuickAdd is false here, so the shop does not allow adding items.
const RegisterScene blocked(quickAdd(QStringLiteral("wifi_quick_add_blocked"), QSize(420, 700), false, 0, {}));

} // namespace
} // namespace quelmar
