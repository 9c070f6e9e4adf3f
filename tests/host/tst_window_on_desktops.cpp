// The program's window under a real window manager (title bar, borders, a panel at the bottom)
// on laptop screens and display scales: the first window with its frame lies inside the free
// area, centred, once the window manager has told the frame, and the first guess already fits;
// the smallest size leaves room for the frame; maximised, the inside lies inside the free area.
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
    QTRY_COMPARE(window.size(), firstWindowSize(available, frame));
    QTRY_VERIFY2(inside(window.frameGeometry(), available) && centredIn(window.frameGeometry(), available),
                 qPrintable(describe(window.frameGeometry()) + QStringLiteral(" in ") + describe(available)));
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
    for (const char *size : {"1024x768", "1366x768", "1280x720"}) {
        for (const char *scale : {"1", "1.5", "2"})
            QTest::newRow(qPrintable(QStringLiteral("%1 at %2").arg(QLatin1String(size), QLatin1String(scale))))
                << QString::fromLatin1(size) << QString::fromLatin1(scale);
    }
    QTest::newRow("1920x1080 at 2") << QStringLiteral("1920x1080") << QStringLiteral("2");
}

void WindowOnDesktopsTest::fitsTheScreen()
{
    QFETCH(QString, size);
    QFETCH(QString, scale);
    QProcess desktop;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
    desktop.setProcessEnvironment(env);
    desktop.setProcessChannelMode(QProcess::MergedChannels);
    desktop.start(QStringLiteral(QUELMAR_WITH_XVFB),
                  {QStringLiteral("--size"), size, QStringLiteral("--wm"), QStringLiteral("--panel"), QStringLiteral("40"),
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
