// Scans on a Thai shop's keyboard, through a real X server (Xvfb) whose keymap has two layouts,
// English and Thai (Kedmanee), switched with Alt+Shift, the Thai one active. XTEST presses the keys
// a USB wedge scanner presses, by key code and 8 ms apart on the server's clock, so the pages hear
// the key events the xcb platform makes of them: Thai characters, key codes and all. On every
// scanning page, on both roads, a code and a Code 128 label are looked up as scanned, a keypad
// scanner with NumLock off is looked up as its digits and adds nothing else to an order, and
// Alt+Shift pressed in the middle of a burst still gives the whole code. A person's Thai typing in
// a search field stays Thai and a scan there replaces it; a quantity typed on the digit row is
// its digits.
#include "scan_peer.h"
#include "test_app.h"
#include "user_input.h"
#include "wifi_sign_in.h"

#include "core/barcode/barcode_input.h"
#include "core/barcode/barcode_settings.h"
#include "providers/app_state.h"
#include "providers/wifi/order_cart_provider.h"
#include "screens/wifi/order/pickers/wifi_order_product_picker_screen_state.h"
#include "screens/wifi/order/wifi_order_scan_screen_state.h"

#include <QKeyEvent>
#include <QtTest>

// Xlib last: its macros name what Qt names too.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#undef KeyPress
#undef KeyRelease
#undef FocusIn
#undef FocusOut
#undef Bool
#undef Status
#undef None

using namespace quelmar;

namespace {

/** A scanner's key gap. */
constexpr int scannerGapMs = 8;
/** A person's. */
constexpr int handGapMs = 120;
/** From a person's last key to the scanner's first: the hand goes from the keyboard to the scanner. */
constexpr int reachForTheScannerMs = 400;
/** The Thai group of the keymap. */
constexpr int thaiGroup = 1;

/**
 * @brief The X server's keyboard, driven through XTEST on a connection of the test's own: keys
 * pressed by key code, each delayed by the server so that their time stamps are a scanner's.
 */
class XKeyboard
{
public:
    XKeyboard()
        : m_display(XOpenDisplay(nullptr))
    {
    }
    ~XKeyboard()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    XKeyboard(const XKeyboard &) = delete;
    XKeyboard &operator=(const XKeyboard &) = delete;

    bool isOpen() const { return m_display != nullptr; }

    /** What "setxkbmap -layout us,th -option grp:alt_shift_toggle" asks for, compiled by the
     *  server from its keymap files (xkb-data): false when the server did not take it. */
    bool loadShopKeymap()
    {
        XkbComponentNamesRec names{};
        char keycodes[] = "evdev+aliases(qwerty)";
        char types[] = "complete";
        char compat[] = "complete";
        char symbols[] = "pc+us+th:2+inet(evdev)+group(alt_shift_toggle)";
        names.keycodes = keycodes;
        names.types = types;
        names.compat = compat;
        names.symbols = symbols;
        const unsigned want = XkbGBN_AllComponentsMask & ~XkbGBN_GeometryMask;
        XkbDescPtr loaded = XkbGetKeyboardByName(m_display, XkbUseCoreKbd, &names, want, want, True);
        if (loaded)
            XkbFreeKeyboard(loaded, XkbAllComponentsMask, True);
        XkbDescPtr now = XkbGetMap(m_display, XkbKeySymsMask, XkbUseCoreKbd);
        const bool twoGroups = now && XkbKeyNumGroups(now, keyCode(XK_a)) == 2;
        if (now)
            XkbFreeKeyboard(now, XkbAllComponentsMask, True);
        return twoGroups;
    }

    void lockGroup(int group)
    {
        XkbLockGroup(m_display, XkbUseCoreKbd, unsigned(group));
        XSync(m_display, False);
    }
    int group()
    {
        XkbStateRec state{};
        XkbGetState(m_display, XkbUseCoreKbd, &state);
        return state.group;
    }
    void numLockOff()
    {
        XkbLockModifiers(m_display, XkbUseCoreKbd, Mod2Mask, 0);
        XSync(m_display, False);
    }

    /** The US keys of @p text, @p gapMs apart, Shift where a US keyboard needs it; Alt+Shift after
     *  key @p switchAfter (none: -1); Return at the end when @p enter. The first key comes
     *  @p firstGapMs after the server takes it (-1: @p gapMs). */
    void type(const QString &text, int gapMs, bool enter, int switchAfter = -1, int firstGapMs = -1)
    {
        for (int i = 0; i < text.size(); ++i) {
            const int delay = i == 0 && firstGapMs >= 0 ? firstGapMs : gapMs;
            if (i == switchAfter) {
                press(keyCode(XK_Alt_L), 2);
                press(keyCode(XK_Shift_L), 2);
                release(keyCode(XK_Shift_L), 2);
                release(keyCode(XK_Alt_L), 2);
            }
            const KeySym sym = text.at(i).unicode();
            const KeyCode code = keyCode(sym);
            // The first group is the US one: a character on its second level needs Shift.
            const bool shift = XkbKeycodeToKeysym(m_display, code, 0, 0) != sym;
            if (shift)
                press(keyCode(XK_Shift_L), delay);
            press(code, shift ? 0 : delay);
            release(code, 0);
            if (shift)
                release(keyCode(XK_Shift_L), 0);
        }
        if (enter)
            tap(keyCode(XK_Return), gapMs);
        XFlush(m_display);
    }

    /** The digits on the keypad at scanner speed, and the keypad's Enter. */
    void typeOnKeypad(const QString &digits)
    {
        for (const QChar c : digits)
            tap(keyCode(XK_KP_0 + KeySym(c.digitValue())), scannerGapMs);
        tap(keyCode(XK_KP_Enter), scannerGapMs);
        XFlush(m_display);
    }

private:
    KeyCode keyCode(KeySym sym) const { return XKeysymToKeycode(m_display, sym); }
    void press(KeyCode code, int delayMs) { XTestFakeKeyEvent(m_display, code, True, ulong(delayMs)); }
    void release(KeyCode code, int delayMs) { XTestFakeKeyEvent(m_display, code, False, ulong(delayMs)); }
    void tap(KeyCode code, int delayMs)
    {
        press(code, delayMs);
        release(code, 0);
    }

    Display *m_display;
};

/** The texts of the key presses the program was handed, to tell which layout typed them. */
class TypedTexts : public QObject
{
public:
    TypedTexts() { qApp->installEventFilter(this); }
    ~TypedTexts() override { qApp->removeEventFilter(this); }

    QString texts;
    bool hasThai() const
    {
        return std::any_of(texts.cbegin(), texts.cend(), [](QChar c) { return c.unicode() >= 0x0E01 && c.unicode() <= 0x0E5B; });
    }
    bool hasLatin() const
    {
        return std::any_of(texts.cbegin(), texts.cend(), [](QChar c) { return c.unicode() < 0x80 && c.isLetterOrNumber(); });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Each key once, at the window.
        if (event->type() == QEvent::KeyPress && watched->isWindowType())
            texts += static_cast<QKeyEvent *>(event)->text();
        return false;
    }
};

enum class Scan {
    /** An EAN-13 on the main keys. */
    ean,
    /** A Code 128 label: letters with Shift and a dash. */
    code128,
    /** The keypad with NumLock off (on an order page, after an item is shown). */
    keypad,
    /** Alt+Shift pressed in the middle of the burst: the rest comes through the US layout. */
    altShift,
};

bool isOrderPage(const ScanPage &page)
{
    return page.view == u"WifiOrderScanScreen";
}

/** A scanning page in a focused window of the X server. */
struct ShownPage {
    std::unique_ptr<ScanPageWindow<ScanningScreenState>> window;
    QQuickItem *scanField = nullptr;
};

} // namespace

class ThaiKeyboardTest : public QObject
{
    Q_OBJECT

public:
    /** The shop's keymap, before the program's connection reads it. */
    static void initMain()
    {
        if (!keyboard().isOpen())
            qFatal("no X display");
        if (!keyboard().loadShopKeymap())
            qFatal("the X server did not take the us,th keymap (xkb-data)");
    }

private:
    /** Open from before the program connects until it ends: the server, left without clients,
     *  would start over with its own keymap. */
    static XKeyboard &keyboard()
    {
        static XKeyboard theKeyboard;
        return theKeyboard;
    }

    /** Opens @p page on @p peer, focused, with the Thai layout active and NumLock off. */
    bool open(TestApp &app, ScanPeer &peer, const ScanPage &page, ShownPage &shown)
    {
        shown.window = openScanPage(app, peer, page);
        ScanningScreenState *state = shown.window->state;
        if (!state)
            return false;
        QQuickView &view = shown.window->host.view();
        view.requestActivate();
        if (!QTest::qWaitForWindowActive(&view))
            return false;
        shown.scanField = findItem(shown.window->root, state->detector()->scanField()->objectName());
        if (!shown.scanField || !QTest::qWaitFor([&] { return !state->busy() && shown.scanField->hasActiveFocus(); }))
            return false;
        keyboard().numLockOff();
        keyboard().lockGroup(thaiGroup);
        return keyboard().group() == thaiGroup;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    }
    void init() { BarcodeSettings::autoAddOneQty = false; }

    void scansAreLookedUpAsScanned_data();
    void scansAreLookedUpAsScanned();
    void aPersonsThaiTypingStaysThai();
    void aQuantityTypedOnTheDigitRowIsItsDigits();
};

void ThaiKeyboardTest::scansAreLookedUpAsScanned_data()
{
    QTest::addColumn<ScanPage>("page");
    QTest::addColumn<Scan>("scan");
    QList<ScanPage> pages = scanPages();
    pages.insert(3, receiptOrderPage());
    const QList<QPair<const char *, Scan>> scans{{"EAN-13", Scan::ean},
                                                 {"Code 128", Scan::code128},
                                                 {"keypad, NumLock off", Scan::keypad},
                                                 {"Alt+Shift in the middle", Scan::altShift}};
    for (const ScanPage &page : pages) {
        for (const auto &[name, scan] : scans)
            QTest::addRow("%s %s: %s", qPrintable(page.view), qPrintable(page.args.value("docType").toString()), name)
                << page << scan;
    }
}

void ThaiKeyboardTest::scansAreLookedUpAsScanned()
{
    QFETCH(ScanPage, page);
    QFETCH(Scan, scan);

    TestApp app;
    ScanPeer peer;
    QVERIFY(peer.listen());
    ShownPage shown;
    QVERIFY(open(app, peer, page, shown));
    ScanningScreenState *state = shown.window->state;

    QStringList scanned;
    if (scan == Scan::keypad && isOrderPage(page)) {
        // An item is on screen, its quantity field focused: the keypad's Enter must not add it.
        scanned << QStringLiteral("8850000000501");
        keyboard().type(scanned.last(), scannerGapMs, true);
        QTRY_COMPARE(state->property("itemCode").toString(), scanned.last());
        QTRY_VERIFY(!state->busy() && findItem(shown.window->root, QStringLiteral("qtyField"))->hasActiveFocus());
    }
    const TypedTexts typed;
    switch (scan) {
    case Scan::ean:
        scanned << QStringLiteral("8850000000003");
        keyboard().type(scanned.last(), scannerGapMs, true);
        break;
    case Scan::code128:
        scanned << QStringLiteral("ABC-123");
        keyboard().type(scanned.last(), scannerGapMs, true);
        break;
    case Scan::keypad:
        scanned << QStringLiteral("8850000000601");
        keyboard().typeOnKeypad(scanned.last());
        break;
    case Scan::altShift:
        scanned << QStringLiteral("8850000000003");
        keyboard().type(scanned.last(), scannerGapMs, true, 6);
        break;
    }
    QTRY_COMPARE(peer.lookedUp, scanned);
    QTRY_VERIFY(!state->busy());
    QTRY_COMPARE(state->property(qPrintable(page.shown)).toString(), scanned.last());

    // The keys came through the Thai layout (the keypad types nothing with NumLock off).
    switch (scan) {
    case Scan::ean:
    case Scan::code128:
        QVERIFY2(typed.hasThai() && !typed.hasLatin(), qPrintable(typed.texts));
        break;
    case Scan::keypad:
        QVERIFY2(!typed.hasThai() && !typed.hasLatin(), qPrintable(typed.texts));
        break;
    case Scan::altShift:
        QVERIFY2(typed.hasThai() && typed.hasLatin(), qPrintable(typed.texts));
        QCOMPARE(keyboard().group(), 0);
        break;
    }
    if (isOrderPage(page))
        QVERIFY(app.state().orderCart(page.args.value("docType").toString())->isEmpty());
    // Nothing reached the page but the scans: no alert, no piece of a code in a field.
    for (const ScriptedDialogs::Shown &dialog : std::as_const(app.dialogs().shown))
        QVERIFY2(dialog.kind == u"snackBar", qPrintable(dialog.message));
    const QString fieldText = shown.scanField->property("text").toString();
    QVERIFY2(fieldText.isEmpty() || fieldText == scanned.last(), qPrintable(fieldText));
}

void ThaiKeyboardTest::aPersonsThaiTypingStaysThai()
{
    TestApp app;
    ScanPeer peer;
    QVERIFY(peer.listen());
    useShopPc(app, peer.pc.baseUrl());
    ScanPageWindow<WifiOrderProductPickerScreenState> picker(app, QStringLiteral("WifiOrderProductPickerScreen"),
                                                             {{QStringLiteral("docType"), QStringLiteral("SALE")}});
    QVERIFY(picker.state);
    picker.state->detector()->setClock(std::make_unique<SystemBarcodeClock>());
    picker.host.view().requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(&picker.host.view()));
    QQuickItem *search = picker.find(QStringLiteral("searchField"));
    QTRY_VERIFY(!picker.state->busy() && search->hasActiveFocus());
    keyboard().numLockOff();
    keyboard().lockGroup(thaiGroup);

    // "น้ำ" on the keys o, h and e, as a person types.
    keyboard().type(QStringLiteral("ohe"), handGapMs, false);
    QTRY_COMPARE(picker.state->searchText(), QStringLiteral("น้ำ"));
    QCOMPARE(search->property("text").toString(), QStringLiteral("น้ำ"));

    // A scan there searches for its code in place of what was typed.
    keyboard().type(QStringLiteral("8850000000003"), scannerGapMs, true, -1, reachForTheScannerMs);
    QTRY_COMPARE(picker.state->searchText(), QStringLiteral("8850000000003"));
    QCOMPARE(search->property("text").toString(), QStringLiteral("8850000000003"));

    // The same on the cloud item check's field: the scan is looked up, not the typing before it.
    ScanPeer cloudPeer;
    QVERIFY(cloudPeer.listen());
    ShownPage cloud;
    QVERIFY(open(app, cloudPeer, scanPages().last(), cloud));
    keyboard().type(QStringLiteral("ohe"), handGapMs, false);
    QTRY_COMPARE(cloud.scanField->property("text").toString(), QStringLiteral("น้ำ"));
    keyboard().type(QStringLiteral("8850000000003"), scannerGapMs, true, -1, reachForTheScannerMs);
    QTRY_COMPARE(cloudPeer.lookedUp, QStringList{QStringLiteral("8850000000003")});
    QTRY_COMPARE(cloud.scanField->property("text").toString(), QStringLiteral("8850000000003"));
}

void ThaiKeyboardTest::aQuantityTypedOnTheDigitRowIsItsDigits()
{
    TestApp app;
    ScanPeer peer;
    QVERIFY(peer.listen());
    ShownPage shown;
    QVERIFY(open(app, peer, scanPages()[2], shown));
    ScanningScreenState *state = shown.window->state;
    keyboard().type(QStringLiteral("8850000000501"), scannerGapMs, true);
    QQuickItem *qty = findItem(shown.window->root, QStringLiteral("qtyField"));
    QTRY_VERIFY(!state->busy() && qty->hasActiveFocus() && qty->property("selectedText").toString() == u"1");

    // "12.5" on the digit row and the point key, which type "ๅ/ใถ" under the Thai layout.
    const TypedTexts typed;
    keyboard().type(QStringLiteral("12.5"), handGapMs, true);
    QTRY_COMPARE(app.state().orderCart(QStringLiteral("SALE"))->state().lines.size(), size_t(1));
    QCOMPARE(app.state().orderCart(QStringLiteral("SALE"))->state().lines[0].qty, 12.5);
    QVERIFY2(typed.hasThai(), qPrintable(typed.texts));
}

QTEST_MAIN(ThaiKeyboardTest)
#include "tst_thai_keyboard_xvfb.moc"
