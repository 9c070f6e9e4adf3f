// The platform's print, save and open dialogs in a real window system with a window manager
// (openbox, scripts/with-xvfb --wm), opened from their pages in the running app: each is modal to
// the program's window. While one is open, clicks (through the X server, so the window manager
// takes them as a mouse's) and keys on the window change nothing: the dialog stays above it, the
// page stays, what opened the dialog opens no second one. Answered, one print is one sheet and
// one export one file; closed, the window takes clicks again.
#include "fake_cloud_api.h"
#include "fake_shop_pc.h"
#include "every_shop_answer.h"
#include "file_bytes.h"
#include "running_app.h"
#include "sample_jpeg.h"
#include "transitions.h"
#include "user_input.h"

#include "app/qml_dialogs.h"
#include "app/stack_navigator.h"
#include "plugins/dialog_file_saver.h"
#include "plugins/qt_image_picker.h"
#include "plugins/qt_print_service.h"
#include "platform/plugin_registry.h"
#include "platform/preferences.h"
#include "screens/cloud/stock/stock_balance_state.h"
#include "screens/cloud/tabs_screen_state.h"
#include "screens/wifi/wifi_item_info_screen_state.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QtTest>

#include <cstring>

#include <xcb/xcb.h>
#include "xlib_after_qt.h"

using namespace quelmar;

namespace {

/** The test's own connection to the X server: a mouse's clicks, and what the window manager keeps. */
class XServer
{
public:
    XServer() : m_display(XOpenDisplay(nullptr)) {}
    ~XServer()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    XServer(const XServer &) = delete;
    XServer &operator=(const XServer &) = delete;

    bool isOpen() const { return m_display != nullptr; }

    /** The left button pressed and let go at @p global, as a mouse does (the screen is at scale 1). */
    void click(QPoint global)
    {
        XTestFakeMotionEvent(m_display, -1, global.x(), global.y(), 0);
        XTestFakeButtonEvent(m_display, 1, 1, 0);
        XTestFakeButtonEvent(m_display, 1, 0, 0);
        XSync(m_display, 0);
    }

    /** A key pressed and let go, into the window the keyboard types into. */
    void type(unsigned long keysym)
    {
        const KeyCode code = XKeysymToKeycode(m_display, keysym);
        XTestFakeKeyEvent(m_display, code, 1, 0);
        XTestFakeKeyEvent(m_display, code, 0, 0);
        XSync(m_display, 0);
    }

    /** The windows the window manager keeps, bottom to top. */
    QList<WId> stacking()
    {
        QList<WId> windows;
        for (const long window :
             xPropertyOf(m_display, DefaultRootWindow(m_display), "_NET_CLIENT_LIST_STACKING", XA_WINDOW, 4096))
            windows.append(WId(window));
        return windows;
    }

    /** The major opcode of the X input extension, -1 without it. */
    int inputExtension()
    {
        int opcode = -1;
        int event = 0;
        int error = 0;
        return XQueryExtension(m_display, "XInputExtension", &opcode, &event, &error) ? opcode : -1;
    }

    /** The window the keyboard types into. */
    WId focus()
    {
        Window window = 0;
        int revert = 0;
        XGetInputFocus(m_display, &window, &revert);
        return WId(window);
    }

private:
    Display *m_display;
};

/**
 * Counts the button presses the X server hands Qt for one window: proof that a click reached it.
 * Qt takes the mouse through the X input extension (XI2) where the server has it, else as core
 * events.
 */
class PressWatch : public QAbstractNativeEventFilter
{
public:
    PressWatch(WId window, int inputExtension)
        : m_window(window)
        , m_inputExtension(inputExtension)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~PressWatch() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        const int kind = event->response_type & ~0x80;
        if (kind == XCB_BUTTON_PRESS && static_cast<const xcb_button_press_event_t *>(message)->event == m_window)
            ++presses;
        if (kind == XCB_GE_GENERIC) {
            // An XI2 device event: extension, its event type and the window it is for, where the
            // protocol puts them.
            const auto *bytes = static_cast<const uchar *>(message);
            quint16 eventType = 0;
            quint32 window = 0;
            std::memcpy(&eventType, bytes + 8, sizeof eventType);
            std::memcpy(&window, bytes + 24, sizeof window);
            constexpr quint16 xiButtonPress = 4;
            if (bytes[1] == m_inputExtension && eventType == xiButtonPress && window == m_window)
                ++presses;
        }
        return false;
    }

    int presses = 0;

private:
    WId m_window;
    int m_inputExtension;
};

/** Every top-level dialog shown in the run, counted as it shows. */
class ShownDialogs : public QObject
{
public:
    ShownDialogs() { QCoreApplication::instance()->installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *dialog = qobject_cast<QDialog *>(watched);
        if (event->type() == QEvent::Show && dialog && dialog->isWindow())
            shown.append(dialog);
        return false;
    }

    QDialog *open() const
    {
        for (const QPointer<QDialog> &dialog : shown) {
            if (dialog && dialog->isVisible())
                return dialog;
        }
        return nullptr;
    }

    QList<QPointer<QDialog>> shown;
};

/** The page in the cloud shell's body. */
QQuickItem *shellBody(QQuickItem *shell)
{
    auto *loader = shell ? shell->findChild<QQuickItem *>(QStringLiteral("pageLoader")) : nullptr;
    return loader ? loader->property("item").value<QQuickItem *>() : nullptr;
}

/** Where the app stands: the page on top, the depth of the stack and the shell's body. */
QString whereAt(RunningApp &run)
{
    QQuickItem *page = run.navigator().currentPage();
    QQuickItem *body = shellBody(page);
    return QStringLiteral("%1 at depth %2%3")
        .arg(page ? page->objectName() : QStringLiteral("no page"))
        .arg(run.navigator().depth())
        .arg(body ? QStringLiteral(" showing ") + body->objectName() : QString());
}

} // namespace

class PlatformDialogsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void dialogsHoldTheWindow_data();
    void dialogsHoldTheWindow();

private:
    /** A real click on @p item where the window draws it; true once the press reached Qt. */
    bool clickThroughTheServer(RunningApp &run, PressWatch &watch, QQuickItem *item);

    XServer m_x;
    QTemporaryDir m_files;
};

void PlatformDialogsTest::initTestCase()
{
    QVERIFY2(m_x.isOpen(), "no X server: run under scripts/with-xvfb --wm");
    QVERIFY(m_files.isValid());
}

bool PlatformDialogsTest::clickThroughTheServer(RunningApp &run, PressWatch &watch, QQuickItem *item)
{
    const std::optional<QPoint> at = drawnCentreOf(run.window, item);
    if (!at)
        return false;
    const int before = watch.presses;
    m_x.click(run.window.mapToGlobal(*at));
    return QTest::qWaitFor([&] { return watch.presses > before; }, 5000);
}

void PlatformDialogsTest::dialogsHoldTheWindow_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::newRow("print") << "print";
    QTest::newRow("CSV save") << "csv";
    QTest::newRow("photo") << "photo";
}

void PlatformDialogsTest::dialogsHoldTheWindow()
{
    QFETCH(QString, dialog);
    const bool print = dialog == u"print";

    FakeShopPc pc;
    FakeCloudApi cloud;
    QVERIFY(pc.listenLocal());
    QVERIFY(cloud.listenLocal());
    answerEverything(pc);
    Json item = Json::object();
    item["WhouseCode"] = "WH01";
    item["ItemCode"] = "A1";
    item["ItemDescription1"] = "กาแฟ";
    item["OnhandQty"] = 5;
    cloud.reply(QStringLiteral("getStockBalanceSummary"), FakeCloudReply::ok(Json::array({item})));

    RunningApp run;
    // Wide enough for the cloud shell's side menu.
    run.window.resize(1100, 720);
    // The host's own dialogs over the app's window, the folders kept in the run's settings.
    PluginRegistry &registry = run.app.registry();
    const DialogHost host{[&run] { return &run.window; }, [&registry] { return registry.find<Preferences>(); }};
    registry.registerService(QStringLiteral("printing"), std::make_shared<QtPrintService>(nullptr, host));
    registry.registerService(QStringLiteral("file_saver"), std::make_shared<DialogFileSaver>(host));
    registry.registerService(QStringLiteral("image_picker"), std::make_shared<QtImagePicker>(host));
    QVERIFY(print ? run.startSignedInCloud(cloud.baseUrl()) : run.startSignedIn(pc.baseUrl()));
    QVERIFY(QTest::qWaitForWindowExposed(&run.window));

    // The page, and on it what opens the dialog and another way off the page.
    PressWatch watch(run.window.winId(), m_x.inputExtension());
    QQuickItem *opener = nullptr;
    QQuickItem *elsewhere = nullptr;
    QString elsewhereLeadsTo;
    std::function<bool()> openDialog;
    if (print) {
        QTRY_COMPARE(run.navigator().currentPage()->objectName(), QStringLiteral("TabsScreen"));
        QQuickItem *shell = run.navigator().currentPage();
        shell->findChild<TabsScreenState *>()->select(QStringLiteral("StockBalance"));
        QTRY_VERIFY(shellBody(shell) && shellBody(shell)->objectName() == u"StockBalance");
        auto *stock = shellBody(shell)->findChild<StockBalanceState *>();
        QTRY_VERIFY(stock->shownCount() == 1 && !stock->busy());
        opener = findItem(shellBody(shell), QStringLiteral("printButton"));
        elsewhere = findItem(shell, QStringLiteral("navTile_Main"));
        elsewhereLeadsTo = QStringLiteral("TabsScreen at depth 1 showing MainScreen");
        openDialog = [this, &run, &watch, opener, stock] {
            if (!clickThroughTheServer(run, watch, opener) || !QTest::qWaitFor([stock] { return stock->printChoiceOpen(); })
                || !transitionsEnded(run.window.contentItem()))
                return false;
            return clickThroughTheServer(run, watch, findItem(run.window.contentItem(), QStringLiteral("printWithoutPictures")));
        };
    } else {
        QTRY_COMPARE(run.navigator().currentPage()->objectName(), QStringLiteral("WifiMainMenuScreen"));
        QQuickItem *page = run.push(dialog == u"csv" ? QStringLiteral("WifiStockBalanceScreen") : QStringLiteral("WifiItemInfoScreen"));
        QVERIFY(page);
        QTRY_VERIFY(!page->findChild<ScreenState *>()->busy());
        if (dialog == u"photo") {
            QVERIFY(scanKeys(run.window, QStringLiteral("8850999320014")));
            QTRY_VERIFY(page->findChild<WifiItemInfoScreenState *>()->hasProduct());
        }
        opener = findItem(page, dialog == u"csv" ? QStringLiteral("exportButton") : QStringLiteral("choosePhotoButton"));
        elsewhere = findItem(page, QStringLiteral("backButton"));
        elsewhereLeadsTo = QStringLiteral("WifiMainMenuScreen at depth 1");
        openDialog = [this, &run, &watch, opener] { return clickThroughTheServer(run, watch, opener); };
    }
    QVERIFY(opener && elsewhere);

    ShownDialogs dialogs;
    QVERIFY(openDialog());
    QTRY_VERIFY_WITH_TIMEOUT(dialogs.open(), 20000);
    QDialog *shown = dialogs.open();
    QVERIFY(QTest::qWaitForWindowExposed(shown->windowHandle()));
    // Moved apart as a user drags them, so that what the dialog covered can be clicked.
    run.window.setFramePosition(QPoint(0, 0));
    shown->move(run.window.frameGeometry().right() + 40, 0);
    QTRY_VERIFY(!shown->frameGeometry().intersects(run.window.frameGeometry()) && run.window.framePosition() == QPoint(0, 0));
    const QString where = whereAt(run);

    const qsizetype requests = pc.requests().size() + cloud.requests().size();

    // Clicks on the window, on what opened the dialog and on a way off the page, reach Qt and
    // change nothing; the window manager keeps the dialog above the window, and the keyboard
    // types into the dialog.
    for (QQuickItem *pressed : {opener, elsewhere, opener}) {
        QVERIFY(clickThroughTheServer(run, watch, pressed));
        TestApp::settle(300);
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.open(), shown);
        QCOMPARE(whereAt(run), where);
        const QList<WId> stacking = m_x.stacking();
        QVERIFY2(stacking.indexOf(shown->windowHandle()->winId()) > stacking.indexOf(run.window.winId()),
                 "the window came over its dialog");
        QVERIFY2(m_x.focus() != run.window.winId(), "the keyboard types into the window behind the dialog");
    }
    // Keys the window would act on (back, refresh, press) change nothing.
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_F5, Qt::Key_Space, Qt::Key_Return})
        QVERIFY(pressKey(run.window, key));
    TestApp::settle(300);
    QCOMPARE(dialogs.open(), shown);
    QCOMPARE(whereAt(run), where);
    QVERIFY(run.dialogs().openDialogs().isEmpty());
    QCOMPARE(pc.requests().size() + cloud.requests().size(), requests);

    // Answered as a user would: one sheet, one file, one photo.
    const QString chosen = m_files.filePath(print ? QStringLiteral("sheet.pdf") : dialog == u"csv" ? QStringLiteral("stock.csv")
                                                                                                     : QStringLiteral("shelf.jpg"));
    if (dialog == u"photo") {
        QFile photo(chosen);
        QVERIFY(photo.open(QIODevice::WriteOnly));
        photo.write(sampleJpeg(200));
    }
    // The path typed into the dialog's file name field.
    auto *fileName = shown->findChild<QLineEdit *>(print ? QStringLiteral("filename") : QStringLiteral("fileNameEdit"));
    QVERIFY2(fileName && fileName->isEnabled(), "the dialog offers no file name field");
    fileName->setText(chosen);
    QMetaObject::invokeMethod(shown, "accept");
    QTRY_VERIFY(!dialogs.open());
    if (print) {
        QTRY_VERIFY(fileBytes(chosen).startsWith("%PDF"));
    } else if (dialog == u"csv") {
        QTRY_VERIFY(fileBytes(chosen).startsWith("\xEF\xBB\xBF"));
    } else {
        auto *info = run.navigator().currentPage()->findChild<WifiItemInfoScreenState *>();
        QTRY_VERIFY(info->hasPickedPhoto() && !info->picking());
    }
    QCOMPARE(dialogs.shown.size(), 1);

    // Closed, the window takes clicks again: what opened the dialog opens it anew. An Escape
    // typed into the dialog closes it and reaches nothing behind; then the page can be left.
    QVERIFY(openDialog());
    QTRY_VERIFY_WITH_TIMEOUT(dialogs.open(), 20000);
    QCOMPARE(dialogs.shown.size(), 2);
    QVERIFY(QTest::qWaitForWindowExposed(dialogs.open()->windowHandle()));
    QTRY_COMPARE(m_x.focus(), dialogs.open()->windowHandle()->winId());
    m_x.type(XK_Escape);
    QTRY_VERIFY(!dialogs.open());
    TestApp::settle(300);
    QCOMPARE(whereAt(run), where);
    QVERIFY(run.pageSettled());
    QVERIFY(clickThroughTheServer(run, watch, elsewhere));
    QTRY_COMPARE(whereAt(run), elsewhereLeadsTo);
    QCOMPARE(dialogs.shown.size(), 2);
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Qt's own dialogs, the same whatever desktop the machine has.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    PlatformDialogsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_platform_dialogs_xvfb.moc"
