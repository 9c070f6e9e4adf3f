// The keyboard-wedge detector against real key events in an offscreen window: a scan field,
// a quantity field and a non-text item that can hold the focus, a route that a dialog covers.
#include "manual_barcode_clock.h"
#include "test_app.h"

#include "app/screen_state.h"
#include "core/barcode/barcode_input.h"
#include "core/barcode/barcode_settings.h"
#include "core/barcode/hardware_keyboard.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <optional>

using namespace quelmar;

namespace {

const QByteArray pageQml = R"(
import QtQuick
import QtQuick.Controls
Item {
    id: root
    width: 400; height: 300
    property int passed: 0
    property var detector
    function count(e) {
        if (e.key === Qt.Key_Return || e.key === Qt.Key_Enter || e.key === Qt.Key_Tab)
            root.passed++
        e.accepted = false
    }
    Column {
        TextField {
            objectName: "scan"; width: 300
            Keys.onPressed: (e) => root.count(e)
            onAccepted: root.detector.submitManual()
        }
        TextField { objectName: "other"; width: 300; Keys.onPressed: (e) => root.count(e) }
        Item { objectName: "pad"; width: 10; height: 10; Keys.onPressed: (e) => root.count(e) }
    }
    Popup {
        objectName: "quantityDialog"
        modal: true
        TextField { objectName: "dialogField"; width: 200; Keys.onPressed: (e) => root.count(e) }
    }
}
)";

// A second window of the process, as a file dialog is: a name field that has the focus.
const QByteArray otherWindowQml = R"(
import QtQuick
import QtQuick.Controls
TextField { objectName: "fileName"; width: 300; focus: true }
)";

/** One scanning page in a real window, with its detector on a hand-driven clock. */
struct Page {
    TestApp app;
    QQmlEngine engine;
    QQuickWindow window;
    QQuickWindow otherWindow;
    std::unique_ptr<QQuickItem> otherField;
    ScreenState screen;
    std::unique_ptr<QQuickItem> root;
    std::unique_ptr<ManualBarcodeClock> clock;
    std::unique_ptr<BarcodeInput> detector;
    std::optional<QCoro::Task<>> dialog;
    QStringList delivered;

    Page()
    {
        QQmlComponent component(&engine);
        component.setData(pageQml, QUrl(QStringLiteral("qrc:/scan_page.qml")));
        root.reset(qobject_cast<QQuickItem *>(component.create()));
        if (!root)
            qFatal("%s", qPrintable(component.errorString()));
        root->setParentItem(window.contentItem());
        window.resize(400, 300);
        HardwareKeyboard::instance().setMainWindow(&window);

        QQmlComponent otherComponent(&engine);
        otherComponent.setData(otherWindowQml, QUrl(QStringLiteral("qrc:/other_window.qml")));
        otherField.reset(qobject_cast<QQuickItem *>(otherComponent.create()));
        if (!otherField)
            qFatal("%s", qPrintable(otherComponent.errorString()));
        otherField->setParentItem(otherWindow.contentItem());
        otherWindow.resize(320, 60);

        screen.attach(&app.context());
        app.navigator().replaceAll(QStringLiteral("ScanPage"));
        app.navigator().showState(&screen);

        auto own = std::make_unique<ManualBarcodeClock>();
        clock = own->handle();
        detector = BarcodeInput::attach([this] { return screen.isCurrent(); }, item("scan"), [this](const QString &code) { delivered << code; },
                                        std::move(own));
        root->setProperty("detector", QVariant::fromValue(static_cast<QObject *>(detector.get())));

        window.show();
        window.requestActivate();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    ~Page()
    {
        if (dialog)
            app.dialogs().release();
    }

    QQuickItem *item(const char *name) const
    {
        const QString n = QString::fromLatin1(name);
        if (auto *found = root->findChild<QQuickItem *>(n))
            return found;
        return findInTree(window.contentItem(), n);
    }

    static QQuickItem *findInTree(QQuickItem *item, const QString &name)
    {
        if (!item || item->objectName() == name)
            return item;
        for (QQuickItem *child : item->childItems()) {
            if (QQuickItem *found = findInTree(child, name))
                return found;
        }
        return nullptr;
    }

    void key(Qt::Key key, const QString &text = {})
    {
        QTest::sendKeyEvent(QTest::Press, &window, key, text, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, &window, key, text, Qt::NoModifier);
    }

    void type(const QString &chars, int gapMs)
    {
        for (const QChar c : chars) {
            clock->advance(gapMs);
            QTest::keyClick(&window, c.toLatin1());
        }
    }

    /** Runs one step of a case's script. */
    void step(const QString &step)
    {
        const QString op = step.section(u':', 0, 0);
        const QString arg = step.section(u':', 1);
        if (op == u"type")
            type(arg, 20);
        else if (op == u"slow")
            type(arg, 300);
        else if (op == u"wait")
            clock->advance(arg.toInt());
        else if (op == u"enter")
            key(Qt::Key_Return, QStringLiteral("\r"));
        else if (op == u"kpenter")
            key(Qt::Key_Enter, QStringLiteral("\r"));
        else if (op == u"tab")
            key(Qt::Key_Tab, QStringLiteral("\t"));
        else if (op == u"gs") // a group separator, as GS1 scanners send between fields
            key(Qt::Key_unknown, QStringLiteral("\x1d"));
        else if (op == u"focus")
            item(arg.toLatin1().constData())->forceActiveFocus();
        else if (op == u"field")
            item("scan")->setProperty("text", arg);
        else if (op == u"manual")
            detector->submitManual();
        else if (op == u"camera")
            detector->feedCameraResult(arg);
        else if (op == u"busy")
            detector->setEnabled(arg != u"1");
        else if (op == u"wedge")
            BarcodeSettings::wedgeEnabled = arg == u"1";
        else if (op == u"popup") { // a real dialog with a text field, a route above the page
            QMetaObject::invokeMethod(root->findChild<QObject *>(QStringLiteral("quantityDialog")), "open");
            app.navigator().overlayOpened();
        } else if (op == u"dialog") {
            app.dialogs().holdOpen = true;
            dialog.emplace(app.dialogs().alert(AlertRequest{}));
        } else if (op == u"elsewhere") { // typed into the other window, ended with its Enter
            otherWindow.show();
            QVERIFY(QTest::qWaitForWindowExposed(&otherWindow));
            otherField->forceActiveFocus();
            for (const QChar c : arg) {
                clock->advance(20);
                QTest::keyClick(&otherWindow, c.toLatin1());
            }
            QTest::sendKeyEvent(QTest::Press, &otherWindow, Qt::Key_Return, QStringLiteral("\r"), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, &otherWindow, Qt::Key_Return, QStringLiteral("\r"), Qt::NoModifier);
        } else if (op == u"elsewhereText")
            QCOMPARE(otherField->property("text").toString(), arg);
        else if (op == u"check")
            QCOMPARE(delivered.join(u'|'), arg);
        else
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
    }
};

} // namespace

class BarcodeInputTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { BarcodeSettings::wedgeEnabled = true; }
    void cleanup() { BarcodeSettings::wedgeEnabled = true; }

    void keyEvents_data();
    void keyEvents();
    void normalize_data();
    void normalize();
    void pauseForgetsTheBurstAndStopsListening();
    void aCoveredScreensDetectorEndsTheSameBurst();
    void debugListenerTakesEveryCodeAndNoneReachesTheScreen();
};

void BarcodeInputTest::keyEvents_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("delivered");
    QTest::addColumn<int>("passedTerminators");

    const QString long64 = QString(64, u'A');

    // Bursts and their ends.
    QTest::newRow("scanner into the focused field, Enter consumed")
        << "focus:scan;type:8850999001;enter" << "8850999001" << 0;
    QTest::newRow("keypad Enter ends a burst") << "focus:pad;type:ABC;kpenter" << "ABC" << 0;
    QTest::newRow("Tab ends a burst") << "focus:pad;type:ABC;tab" << "ABC" << 0;
    QTest::newRow("no terminator: delivered 120 ms after the last key")
        << "focus:pad;type:ABC;wait:119;check:;wait:1" << "ABC" << 0;
    QTest::newRow("auto end re-armed by every key")
        << "focus:pad;type:AB;wait:100;type:C;wait:100;check:;wait:20" << "ABC" << 0;
    QTest::newRow("one or two keys are never delivered without a terminator")
        << "focus:pad;type:AB;wait:1000" << "" << 0;
    QTest::newRow("no auto end while the scan field holds text")
        << "focus:scan;type:ABC;wait:1000;check:;enter" << "ABC" << 0;
    QTest::newRow("keys 250 ms apart: only the last one is kept") << "focus:pad;slow:ABC;enter" << "C" << 0;
    QTest::newRow("the 65th key starts a new burst") << "focus:pad;type:" + long64 + "Z;enter" << "Z" << 0;
    QTest::newRow("Enter long after a lone key delivers it") << "focus:pad;type:7;wait:5000;enter" << "7" << 0;

    // Other fields and empty input.
    QTest::newRow("Enter in the quantity field passes on") << "focus:other;type:12;enter" << "" << 1;
    QTest::newRow("typing 3 keys in the quantity field is not a scan")
        << "focus:other;type:120;wait:500;enter" << "" << 1;
    QTest::newRow("scan field text wins even when another field has the focus")
        << "field:ABC123;focus:other;enter" << "ABC123" << 0;
    QTest::newRow("Enter with nothing buffered and an empty field is not consumed") << "focus:scan;enter" << "" << 1;
    QTest::newRow("control characters only: consumed, nothing delivered") << "focus:pad;gs;gs;gs;enter" << "" << 0;
    QTest::newRow("a blank field submits nothing") << "field:   ;manual;field: A1 ;manual" << "A1" << 0;

    // One physical scan twice; the same source twice is two scans.
    QTest::newRow("camera 300 ms after the scanner is dropped")
        << "focus:pad;type:CODE1;enter;wait:300;camera:CODE1" << "CODE1" << 0;
    QTest::newRow("camera 400 ms after the scanner is delivered")
        << "focus:pad;type:CODE1;enter;wait:400;camera:CODE1" << "CODE1|CODE1" << 0;
    QTest::newRow("the scanner twice within 400 ms counts twice")
        << "focus:pad;type:CODE1;enter;wait:100;type:CODE1;enter" << "CODE1|CODE1" << 0;
    QTest::newRow("a field submit after the scanner's own Enter is dropped")
        << "focus:scan;type:CODE1;enter;manual" << "CODE1" << 0;

    // When the screen does not take codes.
    QTest::newRow("busy: keys not buffered, Enter passes on")
        << "busy:1;focus:pad;type:ABC;wait:500;enter;camera:X;busy:0;enter" << "" << 2;
    QTest::newRow("wedge off: only typed and camera codes")
        << "wedge:0;focus:scan;type:ABC;wait:500;enter;camera:XYZ" << "ABC|XYZ" << 1;
    QTest::newRow("a dialog over the screen: burst consumed and dropped")
        << "dialog;focus:pad;type:ABC;enter;camera:XYZ" << "" << 0;
    QTest::newRow("typing and Enter in a dialog's field reach that field")
        << "popup;focus:dialogField;type:120;wait:500;enter" << "" << 1;
    QTest::newRow("text left in the scan field takes Enter from a dialog and drops it")
        << "field:OLD;popup;focus:dialogField;type:ABC;enter" << "" << 0;

    // Another window of the process (a file dialog): its keys are no scan.
    QTest::newRow("a burst and Enter in another window stay there")
        << "focus:pad;elsewhere:8850999001;elsewhereText:8850999001;wait:500" << "" << 0;
    QTest::newRow("Enter in another window does not end the page's burst")
        << "focus:pad;type:ABC;elsewhere:;check:;enter" << "ABC" << 0;
    QTest::newRow("Enter in another window leaves the scan field's text")
        << "field:OLD;elsewhere:report;check:;manual" << "OLD" << 0;
}

void BarcodeInputTest::keyEvents()
{
    QFETCH(QString, script);
    QFETCH(QString, delivered);
    QFETCH(int, passedTerminators);

    Page page;
    for (const QString &s : script.split(u';')) {
        page.step(s);
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(page.delivered.join(u'|'), delivered);
    QCOMPARE(page.root->property("passed").toInt(), passedTerminators);
}

void BarcodeInputTest::normalize_data()
{
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("code"); // "<none>" for nothing

    QTest::newRow("terminators and blanks") << "\r\n 8850999 \t" << "8850999";
    QTest::newRow("group separator inside") << "01\x1d" "10" << "0110";
    QTest::newRow("control characters only") << "\x1d\r\n\t " << "<none>";
    QTest::newRow("empty") << "" << "<none>";
    QTest::newRow("DEL is kept") << "A\x7f" << "A\x7f";
    QTest::newRow("Thai characters are kept") << QStringLiteral(" ๑๒๓ ") << QStringLiteral("๑๒๓");
}

void BarcodeInputTest::normalize()
{
    QFETCH(QString, raw);
    QFETCH(QString, code);
    QCOMPARE(BarcodeInput::normalize(raw).value_or(QStringLiteral("<none>")), code);
}

void BarcodeInputTest::pauseForgetsTheBurstAndStopsListening()
{
    Page page;
    page.step(QStringLiteral("focus:pad"));
    page.step(QStringLiteral("type:ABC"));
    QVERIFY(page.detector->isAutoFlushPending());
    page.detector->pause();
    QVERIFY(!page.detector->isAutoFlushPending());
    QVERIFY(page.detector->buffer().isEmpty());
    page.step(QStringLiteral("type:DEF"));
    page.step(QStringLiteral("enter"));
    QVERIFY(page.delivered.isEmpty());
    QCOMPARE(page.root->property("passed").toInt(), 1);

    page.detector->resume();
    page.step(QStringLiteral("type:GHI"));
    page.step(QStringLiteral("enter"));
    QCOMPARE(page.delivered, QStringList{QStringLiteral("GHI")});
}

void BarcodeInputTest::aCoveredScreensDetectorEndsTheSameBurst()
{
    Page page;
    // A second scanning screen pushed over the first, with a detector of its own.
    ScreenState top;
    top.attach(&page.app.context());
    auto shown = page.app.navigator().push(QStringLiteral("TopScanPage"));
    page.app.navigator().showState(&top);
    QStringList topDelivered;
    auto topDetector = BarcodeInput::attach([&top] { return top.isCurrent(); }, nullptr, [&](const QString &c) { topDelivered << c; },
                                            std::make_unique<ManualBarcodeClock>());

    page.step(QStringLiteral("focus:pad"));
    page.step(QStringLiteral("type:ABC"));
    page.step(QStringLiteral("enter"));
    QCOMPARE(topDelivered, QStringList{QStringLiteral("ABC")});
    QVERIFY(page.delivered.isEmpty());
    QVERIFY(page.detector->buffer().isEmpty());

    // Back on the first screen, a lone Enter must not bring up the burst of the other one.
    topDetector.reset();
    page.app.navigator().pop();
    page.step(QStringLiteral("wait:100"));
    page.step(QStringLiteral("enter"));
    QVERIFY(page.delivered.isEmpty());
    QCOMPARE(page.root->property("passed").toInt(), 1);
}

void BarcodeInputTest::debugListenerTakesEveryCodeAndNoneReachesTheScreen()
{
    Page page;
    QList<BarcodeEvent> events;
    page.detector->setDebugListener([&](const BarcodeEvent &e) { events << e; });
    // A dialog is open: the listener still hears, and the field's text is not used.
    page.step(QStringLiteral("dialog"));
    page.step(QStringLiteral("field:OLD"));
    page.step(QStringLiteral("focus:pad"));
    page.step(QStringLiteral("type:NEW1"));
    page.step(QStringLiteral("enter"));
    page.step(QStringLiteral("gs"));
    page.step(QStringLiteral("enter"));
    page.step(QStringLiteral("enter")); // nothing buffered: passes on
    page.step(QStringLiteral("camera:C9"));
    page.step(QStringLiteral("manual"));

    QVERIFY(page.delivered.isEmpty());
    QCOMPARE(events.size(), 4);
    QCOMPARE(events[0].source, QStringLiteral("wedge"));
    QCOMPARE(events[0].code, std::optional<QString>(QStringLiteral("NEW1")));
    QCOMPARE(events[1].source, QStringLiteral("wedge"));
    QVERIFY(!events[1].code.has_value());
    QCOMPARE(events[2].source, QStringLiteral("camera"));
    QCOMPARE(events[3].source, QStringLiteral("manual"));
    QCOMPARE(events[3].code, std::optional<QString>(QStringLiteral("OLD")));
    QCOMPARE(page.root->property("passed").toInt(), 1);

    page.detector->setDebugListener({});
    page.app.dialogs().release();
    QTRY_COMPARE(page.app.navigator().openOverlays(), 0);
    page.dialog.reset();
    page.step(QStringLiteral("camera:C9"));
    QCOMPARE(page.delivered, QStringList{QStringLiteral("C9")});
}

QTEST_MAIN(BarcodeInputTest)
#include "tst_barcode_input.moc"
