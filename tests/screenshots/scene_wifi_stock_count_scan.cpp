// The count scan screen against a PC program on loopback: waiting for a scan, an item of the
// document, an item outside it, after a save, the microphone row listening and on a machine
// without speech recognition, and the voice settings dialog.
#include "scene_registry.h"

#include "config/wifi_config.h"
#include "core/barcode/barcode_settings.h"
#include "core/voice/voice_qty_settings.h"
#include "fake_shop_pc.h"
#include "plugins/unavailable_speech_recognition.h"
#include "scripted_speech_recognition.h"
#include "screens/wifi/stockcount/wifi_stock_count_scan_screen_state.h"
#include "test_app.h"

#include <QQuickItem>

namespace quelmar {
namespace {

// The water's code gets a line that is already counted, 1248 of 1250. Any other code gets an
// EXCESS line with the scanned code echoed back, nothing on hand and stockCountRunning 0.
Json countLine(const QString &code)
{
    if (code == u"8850999320014") {
        return {{"itemCode", "8850999320014"}, {"itemDescription1", "น้ำดื่มตราช้าง 600 มล. แพ็ค 12 ขวด"},
                {"groupName", "เครื่องดื่ม"}, {"unitName", "แพ็ค"}, {"priceUnit", 65}, {"onhandQty", 1250},
                {"countedQty", 1248}, {"stockCountRunning", 3}, {"status", "COUNTED"}};
    }
    return {{"itemCode", code.toStdString()}, {"itemDescription1", "ขนมปังกรอบ รสเนย"}, {"groupName", "ขนม"},
            {"unitName", "ห่อ"}, {"priceUnit", 25}, {"onhandQty", 0}, {"countedQty", 0}, {"stockCountRunning", 0},
            {"status", "EXCESS"}};
}

FakeShopPc &pc()
{
    static FakeShopPc *server = [] {
        auto *s = new FakeShopPc;
        s->listenLocal();
        s->on(QStringLiteral("stockCountGetItemByBarcode"), [](const FakeRequest &request) {
            // The item code is taken from the query string, not the body.
            return FakeReply::ok(countLine(request.queryValue(QStringLiteral("itemCode"))));
        });
        // Nothing is stored between requests, so each save starts from the base line. Saving 2 for
        // the water returns 1248 + 2 = 1250.
        s->on(QStringLiteral("stockCountSaveCount"), [](const FakeRequest &request) {
            Json line = countLine(request.queryValue(QStringLiteral("itemCode")));
            line["countedQty"] = line["countedQty"].get<double>() + request.queryValue(QStringLiteral("countQty")).toDouble();
            return FakeReply::ok(line);
        });
        return s;
    }();
    return *server;
}

WifiStockCountScanScreenState *stateOf(QQuickItem *root)
{
    return root->findChild<WifiStockCountScanScreenState *>();
}

/** Connected to the PC program; voice entry on or off, with a recogniser that listens or the
 *  host's answer "not available". */
std::function<void(TestApp &)> prepared(bool voice, bool recogniser)
{
    return [voice, recogniser](TestApp &run) {
        BarcodeSettings::autoAddOneQty = false;
        VoiceQtySettings::enabled = voice;
        VoiceQtySettings::repeatQty = false;
        VoiceQtySettings::autoSave = false;
        run.registry().registerService(QStringLiteral("text_to_speech"), std::make_shared<RecordingTextToSpeech>());
        if (recogniser)
            run.registry().registerService(QStringLiteral("speech_recognition"), std::make_shared<ScriptedSpeechRecognition>());
        else
            run.registry().registerService(QStringLiteral("speech_recognition"), std::make_shared<UnavailableSpeechRecognition>());
        // The server URL is set and awaited before the navigator opens the scan screen.
        TestApp::await(WifiConfig::setServerUrl(run.context(), pc().baseUrl()));
        run.navigator().replaceAll(QStringLiteral("WifiStockCountScanScreen"));
    };
}

std::function<void(QQuickItem *)> scanning(const QString &code)
{
    // The scan is not awaited. The screenshot waits only for the scene's settle time.
    return [code](QQuickItem *root) {
        if (auto *s = stateOf(root))
            s->_onScan(code);
    };
}

Scene scanScene(const QString &name, std::function<void(TestApp &)> prepare, std::function<void(QQuickItem *)> act)
{
    Scene scene;
    scene.name = name;
    scene.size = QSize(420, 900);
    // The order and the location are passed as QML object expressions in parentheses.
    scene.qml = QByteArrayLiteral("import Quelmar\nWifiStockCountScanScreen {\n"
                                  "    order: ({orderNumber: \"SC2612-0003\", warehouseCode: \"01\"})\n"
                                  "    location: ({warehouseCode: \"01\", warehouseName: \"หน้าร้าน\", "
                                  "locationCode: \"A1-01\", locationName: \"ชั้น A1 ช่อง 1\"})\n}\n");
    scene.prepare = std::move(prepare);
    scene.act = std::move(act);
    scene.settleMs = 700;
    return scene;
}

const RegisterScene empty(scanScene(QStringLiteral("wifi_stock_count_scan_empty"), prepared(false, false), {}));
const RegisterScene found(scanScene(QStringLiteral("wifi_stock_count_scan_item"), prepared(false, false),
                                    scanning(QStringLiteral("8850999320014"))));
// A code the server does not know gets the EXCESS line.
const RegisterScene excess(scanScene(QStringLiteral("wifi_stock_count_scan_excess"), prepared(false, false),
                                     scanning(QStringLiteral("8851111000019"))));
const RegisterScene saved(scanScene(QStringLiteral("wifi_stock_count_scan_saved"), prepared(false, false),
                                    [](QQuickItem *root) {
                                        auto *s = stateOf(root);
                                        if (!s)
                                            return;
                                        // The scan is kept and then moved into await, so the line
                                        // is loaded before the quantity is set.
                                        auto scan = s->_onScan(QStringLiteral("8850999320014"));
                                        TestApp::await(std::move(scan));
                                        // With the server's base of 1248, saving 2 returns a
                                        // counted quantity of 1250.
                                        s->setQtyText(QStringLiteral("2"));
                                        s->save();
                                    }));
// Voice is on with the scripted recogniser, and an item is scanned.
const RegisterScene listening(scanScene(QStringLiteral("wifi_stock_count_scan_listening"), prepared(true, true),
                                        scanning(QStringLiteral("8850999320014"))));
const RegisterScene noSpeech(scanScene(QStringLiteral("wifi_stock_count_scan_no_speech"), prepared(true, false),
                                       scanning(QStringLiteral("8850999320014"))));
const RegisterScene voiceSettings(scanScene(QStringLiteral("wifi_stock_count_voice_settings"), prepared(true, false),
                                            [](QQuickItem *root) {
                                                // The dialog is looked up by object name and opened
                                                // through the meta-object. If it is not found,
                                                // nothing happens.
                                                if (auto *dialog = root->findChild<QObject *>(QStringLiteral("voiceSettingsDialog")))
                                                    QMetaObject::invokeMethod(dialog, "open");
                                            }));
const RegisterScene voiceSettingsClose(scanScene(QStringLiteral("focus_ring_voice_settings"), prepared(true, false),
                                                 [](QQuickItem *root) {
                                                     if (auto *dialog = root->findChild<QObject *>(QStringLiteral("voiceSettingsDialog")))
                                                         QMetaObject::invokeMethod(dialog, "open");
                                                     // Tabs to the dialog's close button using the
                                                     // default delay.
                                                     focusByTabLater(root, QStringLiteral("closeVoiceSettings"));
                                                 }));

} // namespace
} // namespace quelmar
