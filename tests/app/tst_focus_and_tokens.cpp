// The page frame's focus rule, and the QML tokens against the C++ ones.
#include "test_app.h"
#include "user_input.h"

#include "app/focus_clearer.h"
#include "theme/app_tokens.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QtTest>

using namespace quelmar;

// Qt Test runs each private slot as one test function, and QTEST_MAIN runs them in the order
// declared here. Each slot builds its own TestApp, so neither test leaves state for the other.
class FocusAndTokensTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tapOutsideATextFieldClearsItsFocus();
    void qmlTokensMatchTheCppTokens();
};

// Builds a bare page with two text fields and a button that takes no focus, puts it in a plain
// QQuickView with a FocusClearer, then sends clicks and checks where the active focus ends up
// after each one.
void FocusAndTokensTest::tapOutsideATextFieldClearsItsFocus()
{
    TestApp app;
    QQuickView view;
    view.resize(400, 400);
    QQmlComponent component(view.engine());
    // The button's focusPolicy is Qt.NoFocus, so clicking it cannot take the focus for itself. Any
    // focus the field loses on that click comes from the clearer. The clicks counter proves that
    // the tap still reached the button's onClicked.
    component.setData(R"(
        import QtQuick
        import QtQuick.Controls
        Rectangle {
            color: "white"
            property int clicks: 0
            TextField { objectName: "field"; x: 20; y: 20; width: 200 }
            TextField { objectName: "other"; x: 20; y: 80; width: 200 }
            Button { objectName: "button"; x: 20; y: 140; text: "ok"; focusPolicy: Qt.NoFocus; onClicked: parent.clicks++ }
        })", QUrl());
    // The component has an empty URL, so errors are only available through errorString, which is
    // put into the failure message.
    auto *root = qobject_cast<QQuickItem *>(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    // The root is parented under the view's content item by hand and sized to the view's 400 by
    // 400. That makes the point (350, 350) fall on the bare white rectangle.
    root->setParentItem(view.contentItem());
    root->setSize(QSizeF(400, 400));
    // Created before the window is shown, so the clearer is in place for the first tap.
    new FocusClearer(&view);
    view.show();
    // No click is sent until the window is exposed, so every event has an item to reach.
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    auto *field = root->findChild<QQuickItem *>(QStringLiteral("field"));
    auto *other = root->findChild<QQuickItem *>(QStringLiteral("other"));
    auto *button = root->findChild<QQuickItem *>(QStringLiteral("button"));

    // The bool results of click and clickAt are checked, so an input that could not be delivered
    // fails the test at once.
    QVERIFY(click(view, field));
    QTRY_VERIFY(field->hasActiveFocus());
    // A tap on another field moves the focus there and keeps it.
    QVERIFY(click(view, other));
    QTRY_VERIFY(other->hasActiveFocus());
    // A tap on a control reaches the control and the field lets go of the focus.
    QVERIFY(click(view, button));
    // Waits until the button's onClicked has run once, then checks that the second field no longer
    // has the active focus.
    QTRY_COMPARE(root->property("clicks").toInt(), 1);
    QVERIFY(!other->hasActiveFocus());
    // A tap on an empty part of the page.
    QVERIFY(click(view, field));
    QTRY_VERIFY(field->hasActiveFocus());
    // The point (350, 350) is right of the fields, which span x 20 to 220, and below the button at
    // y 140. It lands on no control.
    QVERIFY(clickAt(view, QPoint(350, 350)));
    QTRY_VERIFY(!field->hasActiveFocus());
    // component.create() returned the root with no parent object, so the test deletes it itself.
    delete root;
}

// Builds a QtObject in the app's QML engine that reads the AppTokens values exposed to QML into
// lists. Each entry is then compared with the matching C++ constant, position by position.
void FocusAndTokensTest::qmlTokensMatchTheCppTokens()
{
    TestApp app;
    QmlHost host(app.context());
    QQmlComponent component(host.view().engine());
    component.setData(R"(
        import QtQuick
        import Quelmar
        QtObject {
            property var colors: [AppTokens.ink, AppTokens.inkOnLime, AppTokens.muted, AppTokens.page, AppTokens.border,
                                  AppTokens.danger, AppTokens.success, AppTokens.warning, AppTokens.lime, AppTokens.checkRed,
                                  AppTokens.shadowColor, AppTokens.focusRing, AppTokens.focusRingOnDark]
            property int radius: AppTokens.borderRadius
            property var ring: [AppTokens.focusRingWidth, AppTokens.focusRingGap]
            property var sizes: [AppTokens.titleLg.pixelSize, AppTokens.titleMd.pixelSize, AppTokens.body.pixelSize,
                                 AppTokens.caption.pixelSize, AppTokens.label.pixelSize, AppTokens.kpiNumber.pixelSize]
            property var weights: [AppTokens.titleLg.weight, AppTokens.titleMd.weight, AppTokens.body.weight,
                                   AppTokens.caption.weight, AppTokens.label.weight, AppTokens.kpiNumber.weight]
        })", QUrl(QStringLiteral("qrc:/Quelmar/tokens_check.qml")));
    std::unique_ptr<QObject> tokens(component.create());
    QVERIFY2(tokens, qPrintable(component.errorString()));
    const QVariantList colors = tokens->property("colors").toList();
    // This array must follow the QML colors list one for one. Two names differ between the sides:
    // inkOnLime pairs with onLime, and shadowColor pairs with shadow.
    const QRgb expected[] = {AppTokens::ink, AppTokens::onLime, AppTokens::muted, AppTokens::page, AppTokens::border,
                             AppTokens::danger, AppTokens::success, AppTokens::warning, AppTokens::lime,
                             AppTokens::checkRed, AppTokens::shadow, AppTokens::focusRing,
                             AppTokens::focusRingOnDark};
    // Comparing the sizes first keeps the loop's index within the 13 entries of expected.
    QCOMPARE(colors.size(), int(std::size(expected)));
    for (int i = 0; i < colors.size(); ++i)
        QCOMPARE(colors[i].value<QColor>().rgba(), expected[i]);
    QCOMPARE(tokens->property("radius").toInt(), AppTokens::borderRadius);
    const QVariantList ring = tokens->property("ring").toList();
    // QVariantList::value gives an empty QVariant for a missing index, which toInt turns into 0.
    QCOMPARE(ring.value(0).toInt(), AppTokens::focusRingWidth);
    QCOMPARE(ring.value(1).toInt(), AppTokens::focusRingGap);
    const AppTokens::TextStyle styles[] = {AppTokens::titleLg, AppTokens::titleMd, AppTokens::body,
                                           AppTokens::caption, AppTokens::label, AppTokens::kpiNumber};
    const QVariantList sizes = tokens->property("sizes").toList();
    const QVariantList weights = tokens->property("weights").toList();
    // The 6 is the number of text styles named in both the QML lists and styles.
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(sizes[i].toInt(), styles[i].pixelSize);
        QCOMPARE(weights[i].toInt(), styles[i].weight);
    }
}

QTEST_MAIN(FocusAndTokensTest)
#include "tst_focus_and_tokens.moc"
