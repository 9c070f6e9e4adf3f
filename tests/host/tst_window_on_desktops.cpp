// The program's window under a real window manager (title bar, borders, a panel at the bottom)
// on laptop screens and display scales: the first window with its frame lies inside the free
// area, centred, once the window manager has told the frame, to the device pixel also where
// logical pixels round, and the first guess already fits; the smallest size leaves room for the
// frame; maximised, the inside lies inside the free area.
//
// Each screen is an Xvfb of that size with openbox (scripts/with-xvfb), the scale the program's
// own (QT_SCALE_FACTOR), so each row runs this program again inside it (--on-desktop).
#include "private_session.h"
#include "test_app.h"

#include "window/main_window.h"

#include "platform/plugin_registry.h"

#include <QApplication>
#include <QProcess>
#include <QScreen>
#include <QtTest>

#include "xlib_after_qt.h"

using namespace quelmar;

namespace {

QString describe(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The free area's middle and the frame's, at most a pixel apart each way (logical pixels of a
// scaled screen round).
bool centredIn(const QRect &frame, const QRect &area)
{
    const QPoint gap = (area.topLeft() + area.bottomRight()) - (frame.topLeft() + frame.bottomRight());
    return std::abs(gap.x()) <= 2 && std::abs(gap.y()) <= 2;
}

// Up to a pixel out where a scaled screen's logical pixels round.
bool inside(const QRect &inner, const QRect &area)
{
    return area.adjusted(-1, -1, 1, 1).contains(inner);
}

/**
 * Whether the window's @p size is the @p largest that fits: at a fractional scale the window
 * manager takes a size down to Qt's size step (two device pixels at 1.5), a logical pixel less.
 */
bool isLargestSize(const QSize &size, const QSize &largest, qreal scale)
{
    const int step = scale == std::floor(scale) ? 0 : 1;
    const QSize less = largest - size;
    return less.width() >= 0 && less.width() <= step && less.height() >= 0 && less.height() <= step;
}

/** The window with its frame and the free area, in the X server's own (device) pixels. */
struct DevicePixels {
    QRect frame;
    QRect free;
};

std::optional<DevicePixels> devicePixelsOf(const QWindow &window)
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return std::nullopt;
    const Window root = DefaultRootWindow(display);
    const Window client = Window(window.winId());
    int x = 0;
    int y = 0;
    Window child = 0;
    XWindowAttributes attributes{};
    const QList<long> extents = xPropertyOf(display, client, "_NET_FRAME_EXTENTS", XA_CARDINAL, 4);
    const QList<long> workArea = xPropertyOf(display, root, "_NET_WORKAREA", XA_CARDINAL, 4);
    const bool known = XTranslateCoordinates(display, client, root, 0, 0, &x, &y, &child)
                       && XGetWindowAttributes(display, client, &attributes) && extents.size() == 4
                       && workArea.size() == 4;
    XCloseDisplay(display);
    if (!known)
        return std::nullopt;
    // Left, right, top, bottom.
    const QRect inside(x, y, attributes.width, attributes.height);
    return DevicePixels{inside.adjusted(-int(extents[0]), -int(extents[2]), int(extents[1]), int(extents[3])),
                        QRect(int(workArea[0]), int(workArea[1]), int(workArea[2]), int(workArea[3]))};
}

/** The panel the desktop of this run keeps free at the bottom, in device pixels. */
int panelOfThisDesktop()
{
    return qEnvironmentVariableIntValue("QUELMAR_TEST_PANEL");
}

} // namespace

/** The checks, inside one screen under the window manager. */
class WindowOnDesktopTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstWindowFitsWithItsFrame();
    void maximisedInsideLiesInTheFreeArea();
};

void WindowOnDesktopTest::firstWindowFitsWithItsFrame()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    const QRect available = screen->availableGeometry();
    if (panelOfThisDesktop() > 0)
        QVERIFY2(available.height() < screen->geometry().height(), "the panel is left out of the free area");

    MainWindow window;
    const QPoint firstPlace = window.framePosition();
    const QSize firstSize = window.size();
    PluginRegistry registry;
    TestApp::await(window.start(registry));
    QTRY_VERIFY_WITH_TIMEOUT(!window.frameMargins().isNull(), 10000);
    const QMargins frame = window.frameMargins();
    qInfo() << "screen" << screen->geometry() << "free" << available << "frame" << frame;

    // The first guess, as the window manager first framed it, already fits.
    const QRect firstFrame(firstPlace, firstSize.grownBy(frame));
    QVERIFY2(inside(firstFrame, available), qPrintable(describe(firstFrame) + QStringLiteral(" outside ") + describe(available)));

    // Refitted once the frame is known: as large as fits (1280 x 800 at most), inside, centred.
    QTRY_COMPARE(window.fittedFrame(), frame);
    const QSize largest = firstWindowSize(available, frame, window.devicePixelRatio());
    QTRY_VERIFY2(isLargestSize(window.size(), largest, window.devicePixelRatio()),
                 qPrintable(QDebug::toString(window.size()) + QStringLiteral(" for ") + QDebug::toString(largest)));
    QTRY_VERIFY2(inside(window.frameGeometry(), available) && centredIn(window.frameGeometry(), available),
                 qPrintable(describe(window.frameGeometry()) + QStringLiteral(" in ") + describe(available)));
    // Where logical pixels round, the frame still lies inside the free area to the device pixel.
    std::optional<DevicePixels> device;
    QTRY_VERIFY((device = devicePixelsOf(window)).has_value());
    QVERIFY2(device->free.contains(device->frame),
             qPrintable(describe(device->frame) + QStringLiteral(" outside ") + describe(device->free) + QStringLiteral(" (device pixels)")));
    // The smallest size with its frame fits the free area too.
    QVERIFY2(window.minimumSize().grownBy(frame).width() <= available.width()
                 && window.minimumSize().grownBy(frame).height() <= available.height(),
             qPrintable(QDebug::toString(window.minimumSize())));
    QVERIFY(window.minimumSize().width() <= window.width() && window.minimumSize().height() <= window.height());
    QTRY_COMPARE(window.rootObject()->size(), QSizeF(window.size()));
}

void WindowOnDesktopTest::maximisedInsideLiesInTheFreeArea()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    const QRect available = screen->availableGeometry();
    MainWindow window;
    PluginRegistry registry;
    TestApp::await(window.start(registry));
    QTRY_VERIFY_WITH_TIMEOUT(!window.frameMargins().isNull(), 10000);
    window.showMaximized();
    QTRY_VERIFY(window.windowStates() & Qt::WindowMaximized);
    // The window manager takes the whole free area for the frame: the inside is that less the frame.
    QTRY_VERIFY2(inside(window.frameGeometry(), available) && window.height() >= available.height() * 3 / 4,
                 qPrintable(describe(window.frameGeometry()) + QStringLiteral(" in ") + describe(available)));
    QVERIFY2(inside(window.geometry(), available), qPrintable(describe(window.geometry()) + QStringLiteral(" in ") + describe(available)));
    QTRY_COMPARE(window.rootObject()->size(), QSizeF(window.size()));
}

/** Runs the checks on every screen and scale, each in its own window system. */
class WindowOnDesktopsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fitsTheScreen_data();
    void fitsTheScreen();
};

void WindowOnDesktopsTest::fitsTheScreen_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("scale");
    QTest::addColumn<QString>("panel");
    for (const char *size : {"1024x768", "1366x768", "1280x720"}) {
        for (const char *scale : {"1", "1.5", "2"})
            QTest::newRow(qPrintable(QStringLiteral("%1 at %2").arg(QLatin1String(size), QLatin1String(scale))))
                << QString::fromLatin1(size) << QString::fromLatin1(scale) << QStringLiteral("40");
    }
    QTest::newRow("1920x1080 at 2") << QStringLiteral("1920x1080") << QStringLiteral("2") << QStringLiteral("40");
    // The whole height free: 720 device pixels are 480 logical ones, which the frame's rounding
    // once overran by one.
    QTest::newRow("1280x720 at 1.5, no panel") << QStringLiteral("1280x720") << QStringLiteral("1.5") << QStringLiteral("0");
}

void WindowOnDesktopsTest::fitsTheScreen()
{
    QFETCH(QString, size);
    QFETCH(QString, scale);
    QFETCH(QString, panel);
    QProcess desktop;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
    env.insert(QStringLiteral("QUELMAR_TEST_PANEL"), panel);
    desktop.setProcessEnvironment(env);
    desktop.setProcessChannelMode(QProcess::MergedChannels);
    desktop.start(QStringLiteral(QUELMAR_WITH_XVFB),
                  {QStringLiteral("--size"), size, QStringLiteral("--wm"), QStringLiteral("--panel"), panel,
                   QCoreApplication::applicationFilePath(), QStringLiteral("--on-desktop")});
    QVERIFY2(desktop.waitForFinished(120000), "the desktop run ended");
    const QString output = QString::fromLocal8Bit(desktop.readAll());
    QVERIFY2(desktop.exitStatus() == QProcess::NormalExit && desktop.exitCode() == 0, qPrintable(output));
}

int main(int argc, char **argv)
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (!args.contains(QStringLiteral("--on-desktop"))) {
        QCoreApplication app(argc, argv);
        WindowOnDesktopsTest test;
        return QTest::qExec(&test, argc, argv);
    }
    // Inside one desktop: this program again, with the flag left out of Qt Test's arguments.
    std::vector<char *> kept;
    for (int i = 0; i < argc; ++i) {
        if (qstrcmp(argv[i], "--on-desktop") != 0)
            kept.push_back(argv[i]);
    }
    int keptCount = int(kept.size());
    QTemporaryDir home;
    usePrivateSession(home.path());
    QApplication app(keptCount, kept.data());
    configureApplication();
    WindowOnDesktopTest test;
    return QTest::qExec(&test, keptCount, kept.data());
}

#include "tst_window_on_desktops.moc"
