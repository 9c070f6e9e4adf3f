// The sign-in form views with a filled-in form, and busy.
#include "scene_registry.h"

namespace quelmar {
namespace {

// Builds the sign-in scene's QML, substituting busy and the subtitle as QML literals before the
// scene is registered.
QByteArray signInForm(bool busy, bool subtitle)
{
    QByteArray qml = R"(
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quelmar
AuthScaffold {
    busy: %BUSY%
    title: "เข้าสู่ระบบ"
    subtitle: %SUBTITLE%
    AuthField { hint: "อีเมลบริษัท"; prefixIcon: "business"; text: "shop@example.com" }
    AuthField { hint: "รหัสผู้ใช้"; prefixIcon: "person"; text: "admin" }
    AuthField { hint: "รหัสผ่าน"; prefixIcon: "lock"; obscure: true; text: "secret12" }
    AuthField { hint: "ช่องที่ยังว่าง"; prefixIcon: "key"; focus: true }
    AuthPrimaryButton { label: "เข้าสู่ระบบ"; iconName: "login"; pressAction: function() {} }
    AuthPrimaryButton { label: "ปุ่มที่ยังกดไม่ได้"; iconName: "block" }
}
)";
    qml.replace("%BUSY%", busy ? "true" : "false");
    // The subtitle is inserted with its quotes, and false gives an empty string literal, so the
    // property always receives a valid QML string.
    qml.replace("%SUBTITLE%", subtitle ? "\"ลงชื่อเข้าใช้ด้วยบัญชีของร้าน\"" : "\"\"");
    return qml;
}

// Named "auth_sign_in" at phone size, with no prepare or act step and a 300 ms settle.
const RegisterScene signIn(Scene{QStringLiteral("auth_sign_in"), QSize(420, 800), signInForm(false, true), {}, {}, 300});
// Busy, and without a subtitle.
const RegisterScene signInBusy(
    Scene{QStringLiteral("auth_sign_in_busy"), QSize(420, 800), signInForm(true, false), {}, {}, 300});
// The same filled-in form at a desktop window size.
const RegisterScene signInDesktop(
    Scene{QStringLiteral("auth_sign_in_desktop"), QSize(1280, 800), signInForm(false, true), {}, {}, 300});

} // namespace
} // namespace quelmar
