// The shared confirmation dialog in the window's overlay, above a page.
#include "scene_registry.h"

#include <QQuickItem>

namespace quelmar {
namespace {

const RegisterScene confirmDialog(Scene{
    QStringLiteral("confirm_dialog"), QSize(420, 800),
    QByteArrayLiteral(R"(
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
)"),
    {},
    [](QQuickItem *root) {
        QMetaObject::invokeMethod(root->findChild<QObject *>(QStringLiteral("customConfirmDialog")), "open");
    },
    500});

} // namespace
} // namespace quelmar
