// The scanner settings and test dialog over the Wi-Fi item info page, after three scans: one
// through the Thai layout (read from the keys, with the line that says so), one on the US layout,
// and one of keys both layouts type alike (read, but maybe not as the scanner meant).
#include "scene_registry.h"

#include "screens/wifi/wifi_item_info_screen_state.h"
#include "test_app.h"
#include "wedge_keys.h"
#include "wifi_sign_in.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>

namespace quelmar {
namespace {

void scanKeysOf(QWindow *window, const QString &usKeys, bool thaiLayout)
{
    for (const QChar c : usKeys) {
        if (thaiLayout)
            pressThaiLayoutKey(window, c);
        else
            QTest::keyClick(window, c.toLatin1());
    }
    QTest::keyClick(window, Qt::Key_Return);
}

const RegisterScene scannerTest(Scene{
    QStringLiteral("scanner_test_thai_layout"), QSize(420, 900), QByteArrayLiteral("import Quelmar\nWifiItemInfoScreen {}\n"),
    [](TestApp &run) { signInWifi(run, QStringLiteral("http://127.0.0.1:9/")); },
    [](QQuickItem *root) {
        auto *state = root->findChild<WifiItemInfoScreenState *>();
        if (!state)
            return;
        state->openScannerSettings(root);
        // Once the dialog is open: the oldest scan first, so the Thai one shows on top.
        QTimer::singleShot(400, root, [root] {
            QWindow *window = root->window();
            scanKeysOf(window, QStringLiteral("2323"), true);
            scanKeysOf(window, QStringLiteral("TH-00042"), false);
            scanKeysOf(window, QStringLiteral("8850999320014"), true);
        });
    },
    900});

} // namespace
} // namespace quelmar
