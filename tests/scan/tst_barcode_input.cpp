// The keyboard-wedge detector against real key events in an offscreen window: a scan field,
// a quantity field and a non-text item that can hold the focus, a route that a dialog covers.
#include "manual_barcode_clock.h"
#include "frames.h"
#include "test_app.h"
#include "wedge_keys.h"

#include "app/screen_state.h"
#include "core/barcode/barcode_input.h"
#include "core/barcode/barcode_settings.h"
#include "core/barcode/hardware_keyboard.h"
#include "screens/scanning/scanning_screen_state.h"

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
    /** A page pushed over the scanning page (a picker). */
    ScreenState pushedPage;
    std::optional<QCoro::Task<QVariant>> pushed;
    std::unique_ptr<QQuickItem> root;
    std::unique_ptr<ManualBarcodeClock> clock;
    std::unique_ptr<BarcodeInput> detector;
    std::optional<QCoro::Task<>> dialog;
    QStringList delivered;
    QList<BarcodeEvent> scans;
    /** What the screen does with a code it is handed (a lookup that keeps it busy). */
    std::function<void(const QString &code)> onDelivered;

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
        detector = BarcodeInput::attach(pagePlaceOf(&screen), item("scan"),
                                        [this](const BarcodeEvent &scan) {
                                            delivered << *scan.code;
                                            scans << scan;
                                            if (onDelivered)
                                                onDelivered(*scan.code);
                                        },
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

    /** @p usKeys pressed @p gapMs apart as the Thai layout types them (no key positions). */
    void typeThai(const QString &usKeys, int gapMs)
    {
        QVERIFY(drawn(window));
        for (const QChar c : usKeys) {
            clock->advance(gapMs);
            pressThaiLayoutKey(&window, c);
        }
    }

    /** Keypad keys with NumLock off, @p gapMs apart. */
    void typeKeypad(const QString &digits, int gapMs)
    {
        QVERIFY(drawn(window));
        for (const QChar c : digits) {
            clock->advance(gapMs);
            pressKeypadKey(&window, c);
        }
    }

    void type(const QString &chars, int gapMs)
    {
        // A field that just took the focus (a popup's) has it once a frame is drawn; the keys
        // themselves follow on the hand-driven clock, with no wait between them.
        QVERIFY(drawn(window));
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
        const QString target = arg.section(u'=', 0, 0);
        const QString value = arg.section(u'=', 1);
        if (op == u"type")
            type(arg, 20);
        else if (op == u"hand") // a person's keys
            type(arg, 100);
        else if (op == u"thai") // a scanner's keys through the Thai layout
            typeThai(arg, 20);
        else if (op == u"thaihand") // a person's keys through the Thai layout
            typeThai(arg, 100);
        else if (op == u"pad") // a scanner's keypad keys with NumLock off
            typeKeypad(arg, 20);
        else if (op == u"padhand") // a person's keypad keys with NumLock off
            typeKeypad(arg, 100);
        else if (op == u"slow")
            type(arg, 300);
        else if (op == u"rep") { // a key reported as auto-repeated, as X11 reports a scanner's "00"
            clock->advance(20);
            QTest::simulateEvent(&window, true, arg.at(0).toUpper().unicode(), Qt::NoModifier, arg, true);
            QTest::simulateEvent(&window, false, arg.at(0).toUpper().unicode(), Qt::NoModifier, arg, true);
        } else if (op == u"interrupt")
            detector->interrupt();
        else if (op == u"anyfield")
            detector->setScope(BarcodeInput::Scope::anywhere);
        else if (op == u"scanonly") // the cloud item check's scope
            detector->setScope(BarcodeInput::Scope::intoScanFieldOnly);
        else if (op == u"set")
            item(target.toLatin1().constData())->setProperty("text", value);
        else if (op == u"selectall")
            QMetaObject::invokeMethod(item(arg.toLatin1().constData()), "selectAll");
        else if (op == u"text")
            QCOMPARE(item(target.toLatin1().constData())->property("text").toString(), value);
        else if (op == u"setcursor")
            item(target.toLatin1().constData())->setProperty("cursorPosition", value.toInt());
        else if (op == u"cursor")
            QCOMPARE(item(target.toLatin1().constData())->property("cursorPosition").toInt(), value.toInt());
        else if (op == u"read") { // how the last scan was read: "thai", "uncertain", both, or "-"
            QVERIFY(!scans.isEmpty());
            QStringList flags;
            if (scans.last().thaiLayout)
                flags << QStringLiteral("thai");
            if (scans.last().uncertain)
                flags << QStringLiteral("uncertain");
            QCOMPARE(flags.isEmpty() ? QStringLiteral("-") : flags.join(u','), arg);
        }
        else if (op == u"every") // keys @p value apart, as a person types at some pace
            type(value, target.toInt());
        else if (op == u"wait")
            clock->advance(arg.toInt());
        else if (op == u"stall") // the UI thread stalls: keys queued meanwhile keep their gaps
            clock->stall(arg.toInt());
        else if (op == u"enter")
            key(Qt::Key_Return, QStringLiteral("\r"));
        else if (op == u"kpenter")
            key(Qt::Key_Enter, QStringLiteral("\r"));
        else if (op == u"tab")
            key(Qt::Key_Tab, QStringLiteral("\t"));
        else if (op == u"backtab") { // Shift+Tab, with the text a test key click gives it
            QTest::sendKeyEvent(QTest::Press, &window, Qt::Key_Backtab, QStringLiteral("\t"), Qt::ShiftModifier);
            QTest::sendKeyEvent(QTest::Release, &window, Qt::Key_Backtab, QStringLiteral("\t"), Qt::ShiftModifier);
        }
        else if (op == u"escape")
            key(Qt::Key_Escape, QStringLiteral("\x1b"));
        else if (op == u"gs") // a group separator, as GS1 scanners send between fields
            key(Qt::Key_unknown, QStringLiteral("\x1d"));
        else if (op == u"focus")
            item(arg.toLatin1().constData())->forceActiveFocus();
        else if (op == u"focused")
            QTRY_VERIFY2(item(arg.toLatin1().constData())->hasActiveFocus(), qPrintable(arg));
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
        } else if (op == u"close") {
            app.dialogs().release();
            QTRY_COMPARE(app.navigator().openOverlays(), 0);
            dialog.reset();
        } else if (op == u"push") { // another page, with no detector, in front of the scanning page
            pushedPage.attach(&app.context());
            pushed.emplace(app.navigator().push(QStringLiteral("PickerPage")));
            app.navigator().showState(&pushedPage);
        } else if (op == u"pop") {
            app.navigator().pop();
        } else if (op == u"elsewhere") { // typed into the other window, ended with its Enter
            otherWindow.show();
            QVERIFY(QTest::qWaitForWindowExposed(&otherWindow));
            otherField->forceActiveFocus();
            QVERIFY(drawn(otherWindow));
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
    void aFastScannerIsLookedUpWholeOrNotAtAll();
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
    QTest::newRow("no terminator: delivered 150 ms after the last key")
        << "focus:pad;type:ABC;wait:149;check:;wait:1" << "ABC" << 0;
    QTest::newRow("auto end re-armed by every key")
        << "focus:pad;type:AB;wait:100;type:C;wait:130;check:;wait:20" << "ABC" << 0;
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
    // The code of a failed lookup stays in the scan field under the alert: a person's Enter there
    // is the alert's, a scanner's is not.
    QTest::newRow("under a dialog, a person's Enter is the dialog's though the scan field holds text")
        << "field:8850999001;dialog;focus:pad;wait:500;enter;kpenter" << "" << 2;
    QTest::newRow("under a dialog, a scanner's burst is consumed and dropped though the scan field holds text")
        << "field:8850999001;dialog;focus:pad;type:8850999002;enter;text:scan=8850999001" << "" << 0;
    QTest::newRow("keys typed under a dialog are not kept for after it")
        << "dialog;focus:pad;hand:123;close;enter" << "" << 1;
    QTest::newRow("once the dialog is closed, the next scan is delivered")
        << "field:8850999001;dialog;focus:pad;enter;close;focus:scan;type:8850999002;enter;text:scan=8850999002"
        << "8850999002" << 1;
    QTest::newRow("a burst into a dialog's field where the screen takes every field: consumed, taken back")
        << "anyfield;popup;focus:dialogField;type:8850001;enter;text:dialogField=" << "" << 0;
    QTest::newRow("a burst into a dialog's field where other fields are typing stays there")
        << "field:OLD;popup;focus:dialogField;type:ABC;enter;text:dialogField=ABC" << "" << 1;

    // Another page in front (a picker): its keys are none of this screen's.
    QTest::newRow("behind another page, a search typed there and Enter on its list reach that page")
        << "push;focus:other;hand:a;focus:pad;enter" << "" << 1;
    QTest::newRow("behind another page, a scanner's burst is that page's")
        << "push;focus:pad;type:8850001;enter" << "" << 1;
    QTest::newRow("behind another page, the scan field's text takes no Enter")
        << "field:OLD;push;focus:pad;enter" << "" << 1;
    QTest::newRow("behind another page, nothing is kept for when the page comes back")
        << "push;focus:pad;type:885;hand:0;pop;enter" << "" << 1;

    // A screen with a quantity field: a scanner's burst ended by Enter is a scan wherever the
    // focus is, and the field gets back what it held; keys a person types stay the field's.
    QTest::newRow("a scanner's burst into the quantity field is a scan; the field keeps its text")
        << "anyfield;focus:other;set:other=1;selectall:other;type:8850000000101;enter;text:other=1"
        << "8850000000101" << 0;
    QTest::newRow("a short code at scanner speed is a scan too")
        << "anyfield;focus:other;type:125;enter;text:other=" << "125" << 0;
    QTest::newRow("a count typed by hand and Enter stay the field's")
        << "anyfield;focus:other;hand:125;enter;text:other=125" << "" << 1;
    QTest::newRow("Enter pressed a while after fast keys is the field's")
        << "anyfield;focus:other;type:125;wait:300;enter;text:other=125" << "" << 1;
    QTest::newRow("keys typed by hand before a scan stay in the field")
        << "anyfield;focus:other;hand:12;wait:60;type:8850001;enter;text:other=12" << "8850001" << 0;
    QTest::newRow("where the screen does not take them, a burst into another field is typing")
        << "focus:other;type:8850000000101;enter;text:other=8850000000101" << "" << 1;

    // A scanner's terminator may lag its burst by up to 250 ms, into every target and in every
    // scope: it ends that one burst, and nothing else is looked up. Later, it is a person's.
    for (const int ms : {2, 40, 80, 200, 300}) {
        const bool scanners = ms <= 250;
        const QString wait = QStringLiteral("wait:%1;").arg(ms);
        QTest::addRow("Enter %d ms after a burst into the scan field that held text", ms)
            << "focus:scan;field:12;type:8850001;" + wait + "enter;text:scan=" + (scanners ? "" : "12") + "8850001"
            << (scanners ? "8850001" : "128850001") << 0;
        QTest::addRow("Enter %d ms after a burst into the quantity field", ms)
            << "anyfield;focus:other;set:other=1;selectall:other;type:8850001;" + wait + "enter;text:other="
                   + (scanners ? "1" : "8850001")
            << (scanners ? "8850001" : "") << (scanners ? 0 : 1);
        QTest::addRow("Enter %d ms after a burst into no field", ms)
            << "focus:pad;type:8850001;" + wait + "enter" << "8850001" << (scanners ? 0 : 1);
        // A code typed into the field goes with the field's own Enter.
        QTest::addRow("Enter %d ms after a burst where only the scan field takes them", ms)
            << "scanonly;focus:scan;field:12;type:8850001;" + wait + "enter;text:scan=" + (scanners ? "" : "12") + "8850001"
            << (scanners ? "8850001" : "128850001") << (scanners ? 0 : 1);
        QTest::addRow("Tab %d ms after a burst into the scan field", ms)
            << "focus:scan;type:8850001;" + wait + "tab;focused:" + (scanners ? "scan" : "other")
            << (scanners ? "8850001" : "") << (scanners ? 0 : 1);
    }

    // A burst at scanner speed pausing up to 120 ms between two keys (a Bluetooth scanner, a busy
    // machine's USB stack) is one burst: never is its tail looked up alone.
    for (const int pause : {60, 80, 120}) {
        const QString wait = QStringLiteral("wait:%1;").arg(pause - 20); // each key comes 20 ms after the wait
        QTest::addRow("a pause of %d ms inside a burst into the scan field", pause)
            << "focus:scan;type:8850;" + wait + "type:000101;enter;text:scan=8850000101" << "8850000101" << 0;
        QTest::addRow("a pause of %d ms inside a burst into the quantity field", pause)
            << "anyfield;focus:other;set:other=1;selectall:other;type:8850;" + wait + "type:000101;enter;text:other=1"
            << "8850000101" << 0;
        QTest::addRow("a pause of %d ms inside a burst that ends without a terminator", pause)
            << "focus:pad;type:8850;" + wait + "type:000101;wait:200" << "8850000101" << 0;
    }
    QTest::newRow("keys 150 ms apart are a person's, however many")
        << "anyfield;focus:other;every:150=8850001;enter;text:other=8850001" << "" << 1;
    QTest::newRow("keys soon after a burst the automatic end took are its tail, no scan of their own")
        << "focus:pad;type:8850000101;wait:180;type:999;enter" << "8850000101" << 0;
    QTest::newRow("a scan 300 ms after an automatic end is a scan")
        << "focus:pad;type:8850000101;wait:300;type:8850000102;enter" << "8850000101|8850000102" << 0;
    QTest::newRow("a stall of the UI thread under a burst does not split it")
        << "focus:scan;type:8850;stall:200;type:000101;enter;text:scan=8850000101" << "8850000101" << 0;
    QTest::newRow("a burst begun while busy is dropped whole, though the page turned idle in a stall")
        << "focus:scan;busy:1;type:8;stall:100;busy:0;type:850000101;enter;text:scan=" << "" << 0;

    // Tab that ends no scanner's burst moves the focus, and nothing typed before it is looked up.
    QTest::newRow("Tab after a key typed by hand moves the focus")
        << "focus:scan;hand:1;tab;focused:other" << "" << 1;
    QTest::newRow("Tab after a code typed by hand into no field moves the focus")
        << "focus:pad;hand:123;tab;check:;focus:pad;enter" << "" << 2;
    // Shift+Tab is a person's too: the key typed right after it reaches the field it moved to.
    QTest::newRow("a key right after Shift+Tab is typed where the focus went")
        << "anyfield;focus:other;backtab;focused:scan;type:1;text:scan=1;wait:1000" << "" << 0;
    QTest::newRow("a burst right after Shift+Tab is a scan")
        << "anyfield;focus:other;backtab;focused:scan;type:8850001;enter" << "8850001" << 0;
    // Escape too (it closes a dialog, it goes back): fast keys before it are no burst with it.
    QTest::newRow("keys typed after Escape are typing, not a burst's tail")
        << "focus:pad;type:12;escape;wait:180;focus:other;type:88;text:other=88;wait:400" << "" << 0;

    // A burst that began while the screen was busy has lost its head: none of it is a code.
    QTest::newRow("a burst split by busy is dropped whole, its Enter too")
        << "focus:pad;busy:1;type:88500;busy:0;type:00000101;enter" << "" << 0;
    QTest::newRow("its rest reaches neither the scan field nor a lookup")
        << "focus:scan;busy:1;type:88500;field:;busy:0;type:00000101;enter;text:scan=" << "" << 0;
    QTest::newRow("a split burst without a terminator is dropped too")
        << "focus:pad;busy:1;type:885;busy:0;type:0001;wait:500" << "" << 0;
    QTest::newRow("the scan right after a split one is delivered")
        << "focus:pad;busy:1;type:88500;busy:0;type:00000101;enter;wait:30;type:8850000000103;enter"
        << "8850000000103" << 0;
    QTest::newRow("a burst begun before busy and ended after it is dropped")
        << "focus:pad;type:88500;busy:1;type:000;busy:0;type:00101;enter" << "" << 0;
    QTest::newRow("typing by hand across busy stays typing")
        << "focus:other;busy:1;hand:12;busy:0;hand:3;enter;text:other=123" << "" << 1;

    // A scan is its burst, whole, and nothing else; a burst that is not whole leaves nothing behind.
    QTest::newRow("an auto-repeated key of a burst is one of its keys")
        << "focus:pad;type:8;rep:8;type:50;enter" << "8850" << 0;
    QTest::newRow("an auto-repeated key into the quantity field is part of the scan")
        << "anyfield;focus:other;set:other=1;type:8;rep:8;type:50001;enter;text:other=1" << "8850001" << 0;
    QTest::newRow("a burst into the scan field is looked up alone, not with the text it held")
        << "focus:scan;field:12;type:8850001;enter;text:scan=8850001" << "8850001" << 0;
    QTest::newRow("a burst while busy is taken back out of the scan field")
        << "focus:scan;busy:1;type:8850001;enter;text:scan=;busy:0;hand:12;enter" << "12" << 0;
    QTest::newRow("a burst whose keys reach two fields is dropped and taken back out of both")
        << "anyfield;focus:scan;type:88500;focus:other;type:00101;enter;text:scan=;text:other=" << "" << 0;
    QTest::newRow("a burst the page changes its field under is dropped whole")
        << "focus:scan;type:88500;interrupt;type:00101;enter;text:scan=" << "" << 0;
    QTest::newRow("a key typed by hand just before the page changes stays typing")
        << "anyfield;focus:other;hand:1;interrupt;hand:2;enter;text:other=12" << "" << 1;

    // A scanner presses US keys: through the Thai layout they type Thai characters, and without
    // key positions (offscreen) the Kedmanee table reads the burst back. A person's typing stays.
    QTest::newRow("a burst through the Thai layout into the scan field is its keys")
        << "focus:scan;thai:8850000000102;enter;text:scan=8850000000102;read:thai" << "8850000000102" << 0;
    QTest::newRow("Code 128 with Shift through the Thai layout")
        << "focus:pad;thai:ABC-123;enter;read:thai" << "ABC-123" << 0;
    QTest::newRow("a burst through the Thai layout without a terminator")
        << "focus:pad;thai:8850001;wait:200;read:thai" << "8850001" << 0;
    QTest::newRow("a burst through the Thai layout into the quantity field: a scan, the field keeps its text")
        << "anyfield;focus:other;set:other=1;selectall:other;thai:8850001;enter;text:other=1" << "8850001" << 0;
    QTest::newRow("a burst switched to the Thai layout half-way")
        << "focus:pad;type:88500;thai:00000108;enter;read:thai" << "8850000000108" << 0;
    QTest::newRow("a burst of keys both layouts type alike is delivered as uncertain")
        << "focus:pad;thai:2323;enter;read:uncertain" << "/-/-" << 0;
    QTest::newRow("a US burst is as typed") << "focus:pad;type:8850001;enter;read:-" << "8850001" << 0;
    QTest::newRow("a person's Thai typing in a field stays Thai")
        << "focus:other;thaihand:ohe;text:other=น้ำ;enter;text:other=น้ำ" << "" << 1;
    QTest::newRow("a person's Thai typed into no field is delivered as typed")
        << "focus:pad;thaihand:ohe;enter;read:-" << "น้ำ" << 0;

    // A keypad scanner with NumLock off: its keys type nothing, and name the moves they make.
    QTest::newRow("a keypad burst with NumLock off is its digits")
        << "focus:scan;pad:8850001;kpenter;text:scan=8850001" << "8850001" << 0;
    QTest::newRow("a keypad burst into the quantity field: its digits, and its Enter is not the field's")
        << "anyfield;focus:other;set:other=1;selectall:other;pad:8850001;kpenter;text:other=1" << "8850001" << 0;
    QTest::newRow("a keypad burst without a terminator") << "focus:pad;pad:8850001;wait:200" << "8850001" << 0;
    QTest::newRow("a person's keypad End with NumLock off reaches the field once no key follows it")
        << "focus:other;set:other=123;setcursor:other=0;padhand:1;wait:60;cursor:other=3;enter" << "" << 1;
    QTest::newRow("a person's keypad End and a digit after it reach the field in order")
        << "focus:other;set:other=123;setcursor:other=0;padhand:1;hand:4;text:other=1234;enter" << "" << 1;
    QTest::newRow("a keypad burst begun while busy is dropped whole and moves nothing")
        << "anyfield;focus:other;set:other=123;setcursor:other=1;busy:1;pad:8850001;kpenter;busy:0;text:other=123;cursor:other=1"
        << "" << 0;

    // A burst begun while busy is dropped whole, however a pause or a stall of the UI thread
    // falls and wherever the page turns idle within it.
    for (const int head : {4, 7, 9}) {
        const QString code = QStringLiteral("8850000000544");
        const QString first = code.left(head);
        const QString rest = code.mid(head);
        for (const char *where : {"scan", "other"}) {
            const QString field = QString::fromLatin1(where);
            const QString start = field == u"other" ? "anyfield;focus:other;set:other=1;" : "focus:scan;";
            const QString after = field == u"other" ? "text:other=1" : "text:scan=";
            QTest::addRow("begun while busy into %s, a 70 ms pause after %d keys, idle in the pause", where, head)
                << start + "busy:1;type:" + first + ";wait:50;busy:0;type:" + rest + ";enter;" + after << "" << 0;
            QTest::addRow("begun while busy into %s, a 70 ms stall after %d keys, idle in the stall", where, head)
                << start + "busy:1;type:" + first + ";stall:70;busy:0;type:" + rest + ";enter;" + after << "" << 0;
        }
    }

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

void BarcodeInputTest::aFastScannerIsLookedUpWholeOrNotAtAll()
{
    // Ten scans a second into the focused scan field, 3 ms a key and Enter. Each code handed on
    // keeps the screen busy for a lookup of 40 to 220 ms while the field shows it, and the field
    // is cleared when the lookup ends, so scans arrive in every phase of a lookup.
    Page page;
    page.item("scan")->forceActiveFocus();
    QQuickItem *field = page.item("scan");
    qint64 busyUntil = -1;
    int lookups = 0;
    page.onDelivered = [&](const QString &code) {
        page.detector->setEnabled(false);
        field->setProperty("text", code);
        busyUntil = page.clock->nowMs() + 40 + (lookups++ * 37) % 180;
    };
    const auto advanceTo = [&](qint64 at) {
        if (busyUntil >= 0 && busyUntil <= at) {
            page.clock->advance(busyUntil - page.clock->nowMs());
            busyUntil = -1;
            page.detector->setEnabled(true);
            field->setProperty("text", QString());
        }
        page.clock->advance(at - page.clock->nowMs());
    };

    QStringList scanned;
    const qint64 start = page.clock->nowMs() + 1000;
    for (int i = 0; i < 300; ++i) {
        const QString code = QStringLiteral("885000%1").arg(i, 7, 10, QLatin1Char('0'));
        scanned << code;
        qint64 at = start + i * 100;
        for (const QChar c : code) {
            advanceTo(at += 3);
            QTest::keyClick(&page.window, c.toLatin1());
        }
        advanceTo(at += 3);
        page.key(Qt::Key_Return, QStringLiteral("\r"));
    }

    // Every code looked up is one that was scanned, whole; those dropped while busy stay dropped.
    for (const QString &code : std::as_const(page.delivered))
        QVERIFY2(scanned.contains(code), qPrintable(code));
    QVERIFY2(page.delivered.size() >= 100, qPrintable(QString::number(page.delivered.size())));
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
    auto topDetector = BarcodeInput::attach(pagePlaceOf(&top), nullptr, [&](const BarcodeEvent &c) { topDelivered << *c.code; },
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
