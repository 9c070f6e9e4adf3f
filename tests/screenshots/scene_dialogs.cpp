// The shared confirmation dialog in the window's overlay, above a page; and with the keyboard
// focus on its "ใช่", as Tab leaves it. The alert that settings which cannot be written hold for
// the run only.
#include "scene_registry.h"

#include "app/sign_out_store.h"

#include <QQuickItem>

namespace quelmar {
namespace {

// The dialog is given the window's overlay as its parent, so it is drawn above the page rectangle.
const QByteArray confirmQml = QByteArrayLiteral(R"(
import QtQuick
import QtQuick.Controls
import Quelmar
Rectangle {
    color: AppTokens.page
    CustomConfirmDialog {
        parent: Overlay.overlay
        accent: AppTokens.danger
        iconName: "delete"
        message: "ลบรายการนี้ออกจากตะกร้า ใช่หรือไม่?"
    }
}
)");

// Looks up the dialog by its object name and calls its open method.
void openConfirm(QQuickItem *root)
{
    QMetaObject::invokeMethod(root->findChild<QObject *>(QStringLiteral("customConfirmDialog")), "open");
}

// Act step only, with no prepare step; 500 ms to settle after opening.
const RegisterScene confirmDialog(Scene{QStringLiteral("confirm_dialog"), QSize(420, 800), confirmQml, {}, openConfirm, 500});

const RegisterScene focusOnYes(Scene{QStringLiteral("focus_ring_dialog"), QSize(420, 800), confirmQml, {},
                                     [](QQuickItem *root) {
                                         openConfirm(root);
                                         // Opens the dialog, then moves the focus to "yesButton"
                                         // as Tab would. The longer 900 ms settle covers the
                                         // opening and the later focus move.
                                         focusByTabLater(root, QStringLiteral("yesButton"));
                                     },
                                     900});

const QByteArray storeAlertQml = QByteArrayLiteral(R"(
import QtQuick
import QtQuick.Controls
import Quelmar
Rectangle {
    color: AppTokens.page
    CustomAlertDialog {
        parent: Overlay.overlay
        accent: AppTokens.danger
        iconName: "warning"
        heading: "แจ้งเตือน!"
    }
}
)");

// Sets the alert's text from settingsForTheRunMessage before opening, so the shot shows the app's
// own message.
const RegisterScene settingsForTheRunAlert(Scene{QStringLiteral("settings_for_the_run_alert"), QSize(420, 800), storeAlertQml, {},
                                                 [](QQuickItem *root) {
                                                     QObject *alert = root->findChild<QObject *>(QStringLiteral("customAlertDialog"));
                                                     alert->setProperty("message", settingsForTheRunMessage);
                                                     QMetaObject::invokeMethod(alert, "open");
                                                 },
                                                 500});

} // namespace
} // namespace quelmar
