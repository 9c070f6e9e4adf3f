// The keyboard on the shared pieces: Tab reaches every tap target in page order and shows its ring,
// Space and Enter press it, lists move their current row with the arrow keys and take it with
// Enter, the date picker moves by day, and the desktop scrolling (wheel, page keys, scroll bar).
#include "qml_scene.h"
#include "frames.h"
#include "test_app.h"
#include "transitions.h"
#include "user_input.h"

#include "widgets/focus/desktop_scroll.h"

#include <QtTest>

using namespace quelmar;

namespace {

// One piece of each kind after a field, each counting its presses in `presses` under its name.
const QByteArray piecesScene = R"(
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quelmar
Item {
    id: root
    property var presses: ({})
    function press(name) { const p = presses; p[name] = (p[name] || 0) + 1; presses = p }
    Column {
        x: 20; y: 20; width: 360; spacing: 14
        TextField { objectName: "field"; width: 200; focus: true }
        CustomButton { objectName: "customButton"; width: 120; text: "ใช่"; onClicked: root.press(objectName) }
        ScanActionButton { objectName: "scanAction"; width: 200; label: "เพิ่มลงออเดอร์"; onClicked: root.press(objectName) }
        ScanActionButton { objectName: "scanIcon"; iconName: "search"; onClicked: root.press(objectName) }
        AutoAddOnePill { objectName: "pill"; onToggled: root.press(objectName) }
        CleanListCard {
            objectName: "card"; width: 360
            action: function() { root.press("card") }
            Text { text: "การ์ด" }
        }
        CleanListCard { objectName: "plainCard"; width: 360; Text { text: "ไม่มีการกด" } }
        QtyStepButton { objectName: "step"; iconName: "add"; onStepped: root.press(objectName) }
        KeyToolButton { objectName: "toolButton"; text: "x"; focusPolicy: Qt.TabFocus; onClicked: root.press(objectName) }
        KeyTextButton { objectName: "textButton"; text: "ยกเลิก"; flat: true; onClicked: root.press(objectName) }
    }
    // The less-used ones, after the first column.
    Column {
        x: 420; y: 20; width: 360; spacing: 14
        DialogTextButton { objectName: "dialogTextButton"; text: "ปิด"; onClicked: root.press(objectName) }
        QuickAddPhotoRow {
            width: 360; hasPhoto: true
            onTakeRequested: root.press("takePhotoButton")
            onRemoveRequested: root.press("removePhotoButton")
        }
        WifiCustomerDisplayView { width: 360; height: 200; onCloseRequested: root.press("closeDisplayButton") }
    }
})";

// Expected Tab stops after the field, top to bottom in the first column, then the second.
// plainCard is absent because it has no action; the photo row and the customer display contribute
// the named buttons inside them.
const QStringList tabOrder{"customButton", "scanAction", "scanIcon", "pill", "card", "step", "toolButton", "textButton",
                           "dialogTextButton", "takePhotoButton", "removePhotoButton", "closeDisplayButton"};
// Room for both columns.
const QSize piecesSize(800, 800);

// Finds the focus ring by object name; returns null for a null piece or one without a ring.
QQuickItem *ringOf(QQuickItem *piece)
{
    return piece ? piece->findChild<QQuickItem *>(QStringLiteral("focusRing")) : nullptr;
}

// A piece never pressed has no entry in the map, and the missing value reads as 0.
int pressesOf(QQuickItem *root, const QString &name)
{
    return root->property("presses").toMap().value(name).toInt();
}

// A list of `rows` cards, each taking its index into `taken`, under a field.
QByteArray listScene(int rows)
{
    // Splices the row count into the QML as an integer model, giving delegates with indices 0 to
    // rows - 1. Each row's action writes its index to root.taken, whose -1 means nothing taken
    // yet.
    return QByteArray(R"(
import QtQuick
import QtQuick.Controls
import Quelmar
Item {
    id: root
    property int taken: -1
    TextField { objectName: "field"; x: 10; y: 10; width: 200; focus: true }
    RefreshableList {
        objectName: "frame"
        y: 70; width: parent.width; height: parent.height - 70
        model: )") + QByteArray::number(rows) + R"(
        delegate: CleanListCard {
            required property int index
            objectName: "row" + index
            width: 360
            action: function() { root.taken = index }
            Text { text: "แถว " + index }
        }
    }
})";
}

// The scenes name the RefreshableList "frame", not "list"; the item found here is the one inside
// it that takes the focus and holds currentIndex.
QQuickItem *listIn(QmlScene &scene)
{
    return findItem(scene.root(), QStringLiteral("list"));
}

} // namespace

class KeyboardFocusTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tabVisitsEveryPieceInPageOrderWithItsRing();
    void keysPressAPieceAsATapDoes_data();
    void keysPressAPieceAsATapDoes();
    void aTapLeavesTheFocusWhereItWas();
    void listKeysMoveAndTakeTheCurrentRow_data();
    void listKeysMoveAndTakeTheCurrentRow();
    void readOnlyRowsShowTheListsRing();
    void pageKeysScrollUnderThePointerButNotAField();
    void wheelNotchScrollsTheDesktopLines();
    void tabScrollsAControlIntoView();
    void datePickerMovesByDayAndTakesItWithEnter_data();
    void datePickerMovesByDayAndTakesItWithEnter();
};

// The field starts with the focus and no ring shows. Each Tab must then move to the next name in
// order, and only that piece's ring may show.
void KeyboardFocusTest::tabVisitsEveryPieceInPageOrderWithItsRing()
{
    TestApp app;
    QmlScene scene(app.context(), piecesSize);
    QQuickItem *root = scene.load(piecesScene);
    QVERIFY2(root, qPrintable(scene.errors().join(u'\n')));
    QTRY_VERIFY(scene.find("field")->hasActiveFocus());
    for (const QString &name : tabOrder)
        QVERIFY2(!ringOf(scene.find(name))->isVisible(), qPrintable(name));

    for (const QString &name : tabOrder) {
        QVERIFY(pressKey(scene.view(), Qt::Key_Tab));
        QQuickItem *piece = scene.find(name);
        // QTRY_ keeps running the event loop until the focus arrives or the timeout passes.
        QTRY_VERIFY2(holdsFocus(piece, scene.view()), qPrintable(name + " after Tab"));
        QVERIFY2(ringOf(piece)->isVisible(), qPrintable(name));
        for (const QString &other : tabOrder) {
            if (other != name)
                QVERIFY2(!ringOf(scene.find(other))->isVisible(), qPrintable(other + " while " + name));
        }
    }
    // Back the same way; the card without a tap is no stop.
    for (qsizetype i = tabOrder.size() - 2; i >= 0; --i) {
        // Starting from closeDisplayButton, the last stop, the first Backtab lands on index 10 and
        // the loop ends on customButton at index 0. Passing between step and card must skip
        // plainCard, whose ring is checked after the loop.
        QVERIFY(pressKey(scene.view(), Qt::Key_Backtab, Qt::ShiftModifier));
        QTRY_VERIFY2(holdsFocus(scene.find(tabOrder[i]), scene.view()), qPrintable(tabOrder[i] + " after Backtab"));
    }
    QVERIFY(!ringOf(scene.find("plainCard"))->isVisible());
}

// Twelve pieces times three keys give 36 rows, named like "pill Space".
void KeyboardFocusTest::keysPressAPieceAsATapDoes_data()
{
    QTest::addColumn<QString>("piece");
    QTest::addColumn<int>("key");
    for (const QString &name : tabOrder) {
        const QByteArray row = name.toUtf8();
        QTest::newRow(row + " Space") << name << int(Qt::Key_Space);
        QTest::newRow(row + " Return") << name << int(Qt::Key_Return);
        QTest::newRow(row + " Enter") << name << int(Qt::Key_Enter);
    }
}

// A click first proves a tap counts once. The focus then goes back to the field, and the piece is
// reached by Tab before the key is pressed.
void KeyboardFocusTest::keysPressAPieceAsATapDoes()
{
    QFETCH(QString, piece);
    QFETCH(int, key);
    TestApp app;
    QmlScene scene(app.context(), piecesSize);
    QQuickItem *root = scene.load(piecesScene);
    QVERIFY2(root, qPrintable(scene.errors().join(u'\n')));
    QVERIFY(click(scene.view(), scene.find(piece)));
    QTRY_COMPARE(pressesOf(root, piece), 1);

    scene.find("field")->forceActiveFocus();
    QTRY_VERIFY(scene.find("field")->hasActiveFocus());
    // One Tab more than the piece's index: "pill" is index 3, so four Tabs from the field.
    for (int i = 0; i <= tabOrder.indexOf(piece); ++i)
        QVERIFY(pressKey(scene.view(), Qt::Key_Tab));
    QTRY_VERIFY(holdsFocus(scene.find(piece), scene.view()));
    QVERIFY(pressKey(scene.view(), Qt::Key(key)));
    // Two presses, the click and the key.
    QTRY_COMPARE(pressesOf(root, piece), 2);
    // One press a key, and no other piece pressed.
    scene.settle();
    const QVariantMap presses = root->property("presses").toMap();
    QCOMPARE(presses.size(), 1);
    QCOMPARE(presses.value(piece).toInt(), 2);
}

// Tapping these pieces presses them but must leave the active focus in the field and show no ring;
// customButton, textButton and dialogTextButton are not tapped here.
void KeyboardFocusTest::aTapLeavesTheFocusWhereItWas()
{
    TestApp app;
    QmlScene scene(app.context(), piecesSize);
    QQuickItem *root = scene.load(piecesScene);
    QVERIFY2(root, qPrintable(scene.errors().join(u'\n')));
    QQuickItem *field = scene.find("field");
    QTRY_VERIFY(field->hasActiveFocus());
    // The scanning page's buttons, pill and card: a tap presses them and the field keeps the focus.
    for (const QString name : {"scanAction", "scanIcon", "pill", "card", "step", "toolButton", "takePhotoButton",
                               "removePhotoButton", "closeDisplayButton"}) {
        QVERIFY(click(scene.view(), scene.find(name)));
        QTRY_COMPARE(pressesOf(root, name), 1);
        QVERIFY2(field->hasActiveFocus(), qPrintable(name));
        QVERIFY2(!ringOf(scene.find(name))->isVisible(), qPrintable(name));
    }
}

// In a 200-row list, entering with Tab makes row 0 current; Up at row 0 stays there, End goes to
// 199, and End then Up gives 198.
void KeyboardFocusTest::listKeysMoveAndTakeTheCurrentRow_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("current");
    QTest::newRow("first row on entering") << QList<int>{} << 0;
    QTest::newRow("down three") << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down} << 3;
    QTest::newRow("down and up") << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Up} << 1;
    QTest::newRow("up at the top stays") << QList<int>{Qt::Key_Up} << 0;
    QTest::newRow("end") << QList<int>{Qt::Key_End} << 199;
    QTest::newRow("end then home") << QList<int>{Qt::Key_End, Qt::Key_Home} << 0;
    QTest::newRow("end then up") << QList<int>{Qt::Key_End, Qt::Key_Up} << 198;
}

void KeyboardFocusTest::listKeysMoveAndTakeTheCurrentRow()
{
    QFETCH(QList<int>, keys);
    QFETCH(int, current);
    TestApp app;
    // The list sits 70 pixels down in a 600-high window, so it is 530 high.
    QmlScene scene(app.context(), QSize(420, 600));
    QQuickItem *root = scene.load(listScene(200));
    QVERIFY2(root, qPrintable(scene.errors().join(u'\n')));
    QQuickItem *list = listIn(scene);
    QTRY_VERIFY(scene.find("field")->hasActiveFocus());
    QVERIFY(pressKey(scene.view(), Qt::Key_Tab));
    QTRY_VERIFY(list->hasActiveFocus());
    for (const int key : keys)
        QVERIFY(pressKey(scene.view(), Qt::Key(key)));
    // Waits for the list's current index to settle on the expected row.
    QTRY_COMPARE(list->property("currentIndex").toInt(), current);

    // The current row is drawn inside the list, with its ring and no other ring.
    QQuickItem *row = findItem(root, QStringLiteral("row%1").arg(current));
    QVERIFY(row);
    QVERIFY(drawn(scene.view()));
    // The row's box in list coordinates must lie inside the list, allowing one pixel either way
    // for rounding.
    const QRectF box = row->mapRectToItem(list, QRectF(0, 0, row->width(), row->height()));
    QVERIFY2(box.top() >= -1 && box.bottom() <= list->height() + 1,
             qPrintable(QStringLiteral("row at %1..%2 of %3").arg(box.top()).arg(box.bottom()).arg(list->height())));
    QTRY_VERIFY(ringOf(row)->isVisible());
    // Any visible focus ring in the scene must be the current row's own.
    for (QQuickItem *ring : root->findChildren<QQuickItem *>(QStringLiteral("focusRing"))) {
        if (ring->isVisible())
            QCOMPARE(ring, ringOf(row));
    }

    QVERIFY(pressKey(scene.view(), Qt::Key_Return));
    QTRY_COMPARE(root->property("taken").toInt(), current);
    // Reset to -1 so Space's take of the same index is seen as a change.
    root->setProperty("taken", -1);
    QVERIFY(pressKey(scene.view(), Qt::Key_Space));
    QTRY_COMPARE(root->property("taken").toInt(), current);

    // Tab leaves the list: its rows are no stops of their own.
    QVERIFY(pressKey(scene.view(), Qt::Key_Tab));
    // Tab leaves the list for the next stop, taking the row's ring with it.
    QTRY_VERIFY(!list->hasActiveFocus());
    QVERIFY(!ringOf(row)->isVisible());
}

// ShadowedCard rows have no action and no ring of their own; the list draws its "currentRowRing"
// over the current row instead.
void KeyboardFocusTest::readOnlyRowsShowTheListsRing()
{
    // Cards that are only read (no tap, no stop): the current one shows the list's ring, over it.
    TestApp app;
    QmlScene scene(app.context(), QSize(420, 600));
    QQuickItem *root = scene.load(R"(
import QtQuick
import QtQuick.Controls
import Quelmar
Item {
    TextField { objectName: "field"; x: 10; y: 10; width: 200; focus: true }
    RefreshableList {
        y: 70; width: parent.width; height: parent.height - 70
        model: 20
        delegate: ShadowedCard {
            required property int index
            objectName: "row" + index
            width: ListView.view.width - 32; x: 16; height: 60
            Text { text: "แถว " + index }
        }
    }
})");
    QVERIFY2(root, qPrintable(scene.errors().join(u'\n')));
    QQuickItem *list = listIn(scene);
    QQuickItem *ring = findItem(root, QStringLiteral("currentRowRing"));
    QVERIFY(ring);
    // The list ring's own focusRing stays hidden until the list has the focus.
    QVERIFY(!ringOf(ring)->isVisible());
    QTRY_VERIFY(scene.find("field")->hasActiveFocus());
    QVERIFY(pressKey(scene.view(), Qt::Key_Tab));
    QTRY_VERIFY(list->hasActiveFocus());
    QVERIFY(pressKey(scene.view(), Qt::Key_Down));
    // Down from row 0 makes row 1 current.
    QTRY_COMPARE(list->property("currentIndex").toInt(), 1);
    QVERIFY(drawn(scene.view()));
    QQuickItem *row = findItem(root, QStringLiteral("row1"));
    QVERIFY(ringOf(ring)->isVisible());
    // The ring must cover exactly row 1's rectangle in the scene and be drawn above it.
    QCOMPARE(ring->mapRectToScene(QRectF(0, 0, ring->width(), ring->height())),
             row->mapRectToScene(QRectF(0, 0, row->width(), row->height())));
    QVERIFY(ring->z() > row->z());
    // Gone with the focus.
    QVERIFY(pressKey(scene.view(), Qt::Key_Tab));
    QTRY_VERIFY(!list->hasActiveFocus());
    QVERIFY(!ringOf(ring)->isVisible());
}

// With the field focused, End belongs to the field even with the pointer over the list. With no
// focus, the page keys scroll the list under the pointer. With the pointer over the field, they do
// not scroll.
void KeyboardFocusTest::pageKeysScrollUnderThePointerButNotAField()
{
    TestApp app;
    QmlScene scene(app.context(), QSize(420, 600));
    QQuickItem *root = scene.load(listScene(200));
    QVERIFY2(root, qPrintable(scene.errors().join(u'\n')));
    QQuickItem *list = listIn(scene);
    QQuickItem *field = scene.find("field");
    QTRY_VERIFY(field->hasActiveFocus());
    const auto contentY = [list] { return list->property("contentY").toReal(); };
    const qreal top = contentY();

    // The focus in the field: its Home and End stay its own, even under the pointer.
    QVERIFY(hover(scene.view(), list));
    QVERIFY(pressKey(scene.view(), Qt::Key_End));
    scene.settle();
    QCOMPARE(contentY(), top);

    // The focus nowhere near: the list under the pointer scrolls.
    field->setFocus(false);
    QTRY_VERIFY(!field->hasActiveFocus());
    QVERIFY(pressKey(scene.view(), Qt::Key_PageDown));
    // PageDown must scroll more than half the list's height.
    QTRY_VERIFY(contentY() > top + list->height() / 2);
    const qreal afterPage = contentY();
    QVERIFY(pressKey(scene.view(), Qt::Key_PageUp));
    QTRY_VERIFY(contentY() < afterPage);
    QVERIFY(pressKey(scene.view(), Qt::Key_End));
    // A ListView creates delegates only near the visible area, so row199 existing shows End
    // reached the bottom.
    QTRY_VERIFY(findItem(root, QStringLiteral("row199")) != nullptr);
    QVERIFY(pressKey(scene.view(), Qt::Key_Home));
    QTRY_COMPARE(contentY(), top);

    // The pointer elsewhere: the keys are not the list's.
    QVERIFY(hover(scene.view(), field));
    QVERIFY(pressKey(scene.view(), Qt::Key_PageDown));
    scene.settle();
    QCOMPARE(contentY(), top);

    // The scroll bar shows for the long list.
    auto *bar = findItem(root, QStringLiteral("scrollBar"));
    QVERIFY(bar);
    QVERIFY(bar->isVisible());
    // The bar's size is the visible fraction of the content; below 0.1 means the content is over
    // ten times the view.
    QVERIFY(bar->property("size").toReal() < 0.1);
}

// Negative notches scroll down: -1 gives top + notch, -2 more gives top + 3 notches, +1 back gives
// top + 2 notches. +5 would pass the top by three notches and stops at top; the settle checks that
// nothing moves afterwards.
void KeyboardFocusTest::wheelNotchScrollsTheDesktopLines()
{
    TestApp app;
    QmlScene scene(app.context(), QSize(420, 600));
    QQuickItem *root = scene.load(listScene(200));
    QVERIFY2(root, qPrintable(scene.errors().join(u'\n')));
    QQuickItem *list = listIn(scene);
    const auto contentY = [list] { return list->property("contentY").toReal(); };
    const qreal top = contentY();
    const qreal notch = DesktopScroll::notchDistance();
    // Requires a notch of more than 42 pixels.
    QVERIFY(notch > 3 * 14);

    QVERIFY(turnWheel(scene.view(), list, -1));
    QTRY_COMPARE(contentY(), top + notch);
    QVERIFY(turnWheel(scene.view(), list, -2));
    QTRY_COMPARE(contentY(), top + 3 * notch);
    QVERIFY(turnWheel(scene.view(), list, 1));
    QTRY_COMPARE(contentY(), top + 2 * notch);
    // At the top the wheel stops there.
    QVERIFY(turnWheel(scene.view(), list, 5));
    QTRY_COMPARE(contentY(), top);
    scene.settle();
    QCOMPARE(contentY(), top);
}

// Twelve buttons spaced 10 apart overflow a 300-high window. Eleven Tabs from button0 reach
// button11, which must then lie fully inside the view, so the Flickable must have scrolled.
void KeyboardFocusTest::tabScrollsAControlIntoView()
{
    TestApp app;
    QmlScene scene(app.context(), QSize(420, 300));
    QQuickItem *root = scene.load(R"(
import QtQuick
import QtQuick.Controls
import Quelmar
Flickable {
    id: scroller
    anchors.fill: parent
    contentHeight: column.height
    ScrollBar.vertical: AppScrollBar {}
    DesktopScroll { flickable: scroller }
    Column {
        id: column
        width: scroller.width
        spacing: 10
        Repeater {
            model: 12
            CustomButton { objectName: "button" + index; width: 200; text: "ปุ่ม " + index }
        }
    }
})");
    QVERIFY2(root, qPrintable(scene.errors().join(u'\n')));
    QQuickItem *last = findItem(root, QStringLiteral("button11"));
    QVERIFY(last);
    // The focus starts on the first button with the Tab reason, as if reached by the keyboard.
    findItem(root, QStringLiteral("button0"))->forceActiveFocus(Qt::TabFocusReason);
    for (int i = 0; i < 11; ++i)
        QVERIFY(pressKey(scene.view(), Qt::Key_Tab));
    QTRY_VERIFY(last->hasActiveFocus());
    QVERIFY(drawn(scene.view()));
    const QRectF box = last->mapRectToItem(root, QRectF(0, 0, last->width(), last->height()));
    QVERIFY2(box.bottom() <= root->height() && box.top() >= 0, qPrintable(QString::number(box.top())));
    QVERIFY(findItem(root, QStringLiteral("scrollBar"))->isVisible());
}

// Right and Left move one day, Up and Down one week, PageUp one month. Moves stop at the ends of
// the range: Down from the 28th would pass the 31st and stops there. A month back from the 31st
// gives the 30th, the last day of the shorter month. Two months back from the 10th would pass the
// first day and stops on it.
void KeyboardFocusTest::datePickerMovesByDayAndTakesItWithEnter_data()
{
    QTest::addColumn<QDate>("opened");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QDate>("picked");
    // Days from 01/11/2026 to 31/12/2026 can be picked.
    const QDate tenth(2026, 12, 10);
    QTest::newRow("the shown day") << tenth << QList<int>{} << QDate(2026, 12, 10);
    QTest::newRow("a day on") << tenth << QList<int>{Qt::Key_Right} << QDate(2026, 12, 11);
    QTest::newRow("a day back") << tenth << QList<int>{Qt::Key_Left} << QDate(2026, 12, 9);
    QTest::newRow("a week back") << tenth << QList<int>{Qt::Key_Up} << QDate(2026, 12, 3);
    QTest::newRow("into the month before") << tenth << QList<int>{Qt::Key_Up, Qt::Key_Up} << QDate(2026, 11, 26);
    QTest::newRow("not past the last day") << QDate(2026, 12, 28) << QList<int>{Qt::Key_Down} << QDate(2026, 12, 31);
    QTest::newRow("a month back") << tenth << QList<int>{Qt::Key_PageUp} << QDate(2026, 11, 10);
    QTest::newRow("a month back from the 31st") << QDate(2026, 12, 31) << QList<int>{Qt::Key_PageUp} << QDate(2026, 11, 30);
    QTest::newRow("not before the first day") << tenth << QList<int>{Qt::Key_PageUp, Qt::Key_PageUp} << QDate(2026, 11, 1);
}

void KeyboardFocusTest::datePickerMovesByDayAndTakesItWithEnter()
{
    QFETCH(QDate, opened);
    QFETCH(QList<int>, keys);
    QFETCH(QDate, picked);
    TestApp app;
    QmlScene scene(app.context(), QSize(420, 700));
    // Days as a QDate reaches JavaScript: the start of the day in UTC.
    QQuickItem *root = scene.load(QStringLiteral(R"(
import QtQuick
import QtQuick.Controls
import Quelmar
Item {
    property var picked: null
    StockCountDatePicker {
        objectName: "picker"
        initialDate: new Date(Date.UTC(%1, %2, %3))
        firstDate: new Date(Date.UTC(2026, 10, 1))
        lastDate: new Date(Date.UTC(2026, 11, 31))
        onPicked: (day) => parent.picked = day
    }
})").arg(opened.year()).arg(opened.month() - 1).arg(opened.day()).toUtf8());
    QVERIFY2(root, qPrintable(scene.errors().join(u'\n')));
    // Opens the picker and waits for its opening transitions to end before any key is sent.
    QMetaObject::invokeMethod(root->findChild<QObject *>(QStringLiteral("picker")), "open");
    QVERIFY(transitionsEnded(&scene.view()));
    for (const int key : keys)
        QVERIFY(pressKey(scene.view(), Qt::Key(key)));
    QVERIFY(drawn(scene.view()));
    // The marked day shows the ring in the shown month.
    QQuickItem *day = findItem(scene.view().contentItem(), QStringLiteral("day%1").arg(picked.day()));
    QVERIFY(day);
    QTRY_VERIFY(ringOf(day)->isVisible());
    QVERIFY(pressKey(scene.view(), Qt::Key_Return));
    // picked starts as null, so this waits until the picker has reported a day.
    QTRY_VERIFY(root->property("picked").isValid() && !root->property("picked").isNull());
    QCOMPARE(root->property("picked").toDateTime().toUTC().date(), picked);
}

// QTEST_MAIN creates a GUI application, which these window-based tests need.
QTEST_MAIN(KeyboardFocusTest)
#include "tst_keyboard_focus.moc"
