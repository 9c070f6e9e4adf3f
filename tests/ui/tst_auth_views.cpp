// The sign-in form views offscreen: layout, the busy overlay, obscured text, the field's signals.
#include "qml_scene.h"
#include "user_input.h"
#include "test_app.h"

#include <QQmlProperty>
#include <QtTest>

using namespace quelmar;

namespace {

// Builds a sign-in form whose root counts button presses and records each change and submit from
// the user field. %SUBTITLE% becomes a quoted Thai subtitle or an empty string.
QByteArray form(bool subtitle)
{
    QByteArray qml = R"(
import QtQuick
import QtQuick.Layouts
import Quelmar
AuthScaffold {
    property int presses: 0
    property var changes: []
    property string submittedText
    title: "เข้าสู่ระบบ"
    subtitle: %SUBTITLE%
    AuthField {
        objectName: "user"; hint: "รหัสผู้ใช้"; prefixIcon: "person"
        onChanged: text => changes = changes.concat([text])
        onSubmitted: text => submittedText = text
    }
    AuthField { objectName: "password"; hint: "รหัสผ่าน"; prefixIcon: "lock"; obscure: true }
    AuthPrimaryButton { objectName: "signIn"; label: "เข้าสู่ระบบ"; iconName: "login"; pressAction: function() { presses++ } }
    AuthPrimaryButton { objectName: "noAction"; label: "ยังกดไม่ได้"; iconName: "block" }
}
)";
    // An empty subtitle is what cardLayout expects to hide authSubtitle.
    qml.replace("%SUBTITLE%", subtitle ? "\"ลงชื่อเข้าใช้\"" : "\"\"");
    return qml;
}

// This gives the bottom edge in the parent's coordinates; gaps subtract it from the next item's y.
qreal bottomOf(QQuickItem *item)
{
    return item->y() + item->height();
}

} // namespace

class AuthViewsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void viewsLoadWithoutWarnings_data();
    void viewsLoadWithoutWarnings();
    void cardLayout_data();
    void cardLayout();
    void busyBlocksTheFormAndKeepsTypedText();
    void obscuredFieldNeverShowsTypedCharacters();
    void fieldReportsEditsAndEnterAndShowsFocus();
    void buttonWithoutActionIsDisabled();
};

void AuthViewsTest::viewsLoadWithoutWarnings_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<QVariantMap>("props");
    // busy is set so that the overlay loads and is checked for warnings too.
    QTest::newRow("AuthScaffold") << "AuthScaffold" << QVariantMap{{"title", "เข้าสู่ระบบ"}, {"busy", true}};
    QTest::newRow("AuthField") << "AuthField" << QVariantMap{{"hint", "รหัส"}, {"prefixIcon", "lock"}, {"obscure", true}};
    QTest::newRow("AuthPrimaryButton") << "AuthPrimaryButton" << QVariantMap{{"label", "ตกลง"}, {"iconName", "login"}};
}

void AuthViewsTest::viewsLoadWithoutWarnings()
{
    QFETCH(QString, view);
    QFETCH(QVariantMap, props);
    TestApp app;
    // The guard is made before the host so it catches warnings raised while loading.
    WarningGuard guard;
    QmlHost host(app.context());
    QVERIFY2(host.load(view, props), qPrintable(host.errors().join(u'\n')));
    QVERIFY2(guard.warnings().isEmpty(), qPrintable(guard.warnings().join(u'\n')));
}

void AuthViewsTest::cardLayout_data()
{
    QTest::addColumn<int>("windowWidth");
    QTest::addColumn<bool>("subtitle");
    QTest::addColumn<qreal>("cardWidth");
    // A 420-wide window gives a card 372 wide, which leaves 24 at each side. At 1280 the width
    // stops at 400.
    QTest::newRow("phone, subtitle") << 420 << true << 372.0;
    QTest::newRow("phone, no subtitle") << 420 << false << 372.0;
    QTest::newRow("desktop caps at 400") << 1280 << true << 400.0;
}

void AuthViewsTest::cardLayout()
{
    QFETCH(int, windowWidth);
    QFETCH(bool, subtitle);
    QFETCH(qreal, cardWidth);
    TestApp app;
    WarningGuard guard;
    QmlScene scene(app.context(), QSize(windowWidth, 900));
    QVERIFY2(scene.load(form(subtitle)), qPrintable(scene.errors().join(u'\n')));
    auto *card = scene.find("authCard");
    auto *logo = scene.find("authLogo");
    auto *title = scene.find("authTitle");
    auto *sub = scene.find("authSubtitle");
    auto *formColumn = scene.find("authForm");
    QVERIFY(card && logo && title && sub && formColumn);
    QCOMPARE(card->width(), cardWidth);
    // The card is centred. For example, (420 - 372) / 2 = 24 and (1280 - 400) / 2 = 440.
    QCOMPARE(card->x(), (windowWidth - cardWidth) / 2);
    QCOMPARE(logo->height(), 92.0);
    QCOMPARE(logo->y(), 0.0);
    // Fixed gaps: 24 under the logo, 6 under the title when there is a subtitle, and 24 above the
    // form.
    QCOMPARE(title->y() - bottomOf(logo), 24.0);
    QCOMPARE(sub->isVisible(), subtitle);
    if (subtitle) {
        QCOMPARE(sub->y() - bottomOf(title), 6.0);
        QCOMPARE(formColumn->y() - bottomOf(sub), 24.0);
    } else {
        QCOMPARE(formColumn->y() - bottomOf(title), 24.0);
    }
    // Fields and buttons stretch to the card's inner width (28 at each side).
    QCOMPARE(scene.find("user")->width(), cardWidth - 56);
    QCOMPARE(scene.find("signIn")->width(), cardWidth - 56);
    // With 28 at each side, 372 gives fields and buttons 316 wide; the button is always 52 high.
    QCOMPARE(scene.find("signIn")->height(), 52.0);
    QVERIFY2(guard.warnings().isEmpty(), qPrintable(guard.warnings().join(u'\n')));
}

void AuthViewsTest::busyBlocksTheFormAndKeepsTypedText()
{
    TestApp app;
    QmlScene scene(app.context());
    QQuickItem *root = scene.load(form(true));
    QVERIFY(root);
    auto *user = scene.find("user");
    auto *button = scene.find("signIn");
    QVERIFY(click(scene.view(), user));
    QVERIFY(typeKeys(scene.view(), QStringLiteral("cashier1")));
    QCOMPARE(user->property("text").toString(), QStringLiteral("cashier1"));

    // busy is set on the root item, so the overlay covers every field and button.
    root->setProperty("busy", true);
    QTRY_VERIFY(scene.find("authBusyOverlay")->isVisible());
    QTRY_VERIFY(scene.find("authSpinner")->isVisible());
    // While busy, the click on the button and the typed "xyz" reach nothing, so presses stay 0 and
    // the text is unchanged.
    QVERIFY(click(scene.view(), button));
    QVERIFY(click(scene.view(), user));
    QVERIFY(typeKeys(scene.view(), QStringLiteral("xyz")));
    QCOMPARE(root->property("presses").toInt(), 0);
    QCOMPARE(user->property("text").toString(), QStringLiteral("cashier1"));

    root->setProperty("busy", false);
    QTRY_VERIFY(!scene.find("authBusyOverlay")->isVisible());
    // Once busy is cleared, one click counts once and the text typed earlier is still there.
    QVERIFY(click(scene.view(), button));
    QCOMPARE(root->property("presses").toInt(), 1);
    QCOMPARE(user->property("text").toString(), QStringLiteral("cashier1"));
}

void AuthViewsTest::obscuredFieldNeverShowsTypedCharacters()
{
    TestApp app;
    QmlScene scene(app.context());
    QVERIFY(scene.load(form(true)));
    auto *password = scene.find("password");
    QVERIFY(click(scene.view(), password));
    QVERIFY(typeKeys(scene.view(), QStringLiteral("pa55word")));
    QCOMPARE(password->property("text").toString(), QStringLiteral("pa55word"));
    // The display text may follow the text a little later, hence the retry. Eight characters show
    // as eight bullets (U+2022).
    QTRY_COMPARE(password->property("displayText").toString(), QString(8, QChar(0x2022)));
    const int hints = password->property("inputMethodHints").toInt();
    // Only the obscured field asks the input method to keep the text private and offer no
    // predictions; the user field has no such hint.
    QVERIFY(hints & Qt::ImhSensitiveData);
    QVERIFY(hints & Qt::ImhNoPredictiveText);
    QCOMPARE(scene.find("user")->property("inputMethodHints").toInt() & Qt::ImhNoPredictiveText, 0);
}

void AuthViewsTest::fieldReportsEditsAndEnterAndShowsFocus()
{
    TestApp app;
    QmlScene scene(app.context());
    QQuickItem *root = scene.load(form(true));
    auto *user = scene.find("user");
    // The hint label is found inside the field by its object name.
    auto *hint = user->findChild<QQuickItem *>(QStringLiteral("authFieldHint"));
    QVERIFY(hint->isVisible());
    QCOMPARE(hint->property("font").value<QFont>().pixelSize(), 12);
    auto *background = qvariant_cast<QQuickItem *>(user->property("background"));
    QCOMPARE(QQmlProperty::read(background, QStringLiteral("border.width")).toReal(), 1.0);
    // Unfocused and empty, the border is 1 px and light grey.
    QCOMPARE(QQmlProperty::read(background, QStringLiteral("border.color")).value<QColor>(), QColor(0xE4E5E7));

    QVERIFY(click(scene.view(), user));
    QVERIFY(typeKeys(scene.view(), QStringLiteral("ab")));
    QVERIFY(pressKey(scene.view(), Qt::Key_Return));
    // onChanged fires once per typed key with the text so far, giving "a" then "ab", and Return
    // submits "ab".
    QCOMPARE(root->property("changes").toStringList(), QStringList({QStringLiteral("a"), QStringLiteral("ab")}));
    QCOMPARE(root->property("submittedText").toString(), QStringLiteral("ab"));
    QVERIFY(!hint->isVisible());
    // With focus and text, the hint hides and the border grows to 1.5 and darkens.
    QCOMPARE(QQmlProperty::read(background, QStringLiteral("border.width")).toReal(), 1.5);
    QCOMPARE(QQmlProperty::read(background, QStringLiteral("border.color")).value<QColor>(), QColor(0x292928));

    // A change made by the screen itself is not an edit.
    user->setProperty("text", QStringLiteral("set by code"));
    // The text set by code adds no entry, so the count stays at 2.
    QCOMPARE(root->property("changes").toStringList().size(), 2);
}

void AuthViewsTest::buttonWithoutActionIsDisabled()
{
    TestApp app;
    QmlScene scene(app.context());
    QVERIFY(scene.load(form(true)));
    // noAction has no pressAction in the form, and that is what leaves it disabled.
    auto *button = scene.find("noAction");
    QVERIFY(!button->isEnabled());
    QVERIFY(click(scene.view(), button));
    QVERIFY(scene.find("signIn")->isEnabled());
}

// A full application is needed because the scenes open windows.
QTEST_MAIN(AuthViewsTest)
#include "tst_auth_views.moc"
