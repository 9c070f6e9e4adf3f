// The program's window: the library runs in it, its first size fits its screen, a size given to
// it stays, and closing it ends the program.
#include "private_session.h"
#include "test_app.h"

#include "window/main_window.h"

#include "platform/plugin_registry.h"

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QtTest>

using namespace quelmar;

class HostWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void runsTheLibraryAndKeepsItsSize();
    void firstWindowFitsItsScreen_data();
    void firstWindowFitsItsScreen();
    void closingTheWindowEndsTheProgram();
};

void HostWindowTest::runsTheLibraryAndKeepsItsSize()
{
    MainWindow window;
    window.resize(900, 640);
    PluginRegistry registry;
    TestApp::await(window.start(registry));

    QVERIFY(window.isVisible());
    QCOMPARE(window.size(), QSize(900, 640));
    QVERIFY(window.rootObject());
    QCOMPARE(window.rootObject()->size(), QSizeF(900, 640));
    // Nothing stored yet: the mode chooser.
    QTRY_VERIFY(findItem(window.rootObject(), QStringLiteral("FirstScreen")));
    QVERIFY(registry.registrationOrder().contains(QStringLiteral("printing")));
}

void HostWindowTest::firstWindowFitsItsScreen_data()
{
    // The screens of the offscreen platform's configuration (main() below), in logical pixels.
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QSize>("largest"); // the most the window may take before its frame
    QTest::newRow("large screen: 1280 x 800") << "wide" << QSize(1280, 800);
    QTest::newRow("1366 x 768") << "laptop" << QSize(1280, 768);
    QTest::newRow("1280 x 800 at scale 1.5") << "scaled" << QSize(853, 533);
    QTest::newRow("1024 x 600") << "netbook" << QSize(1024, 600);
}

void HostWindowTest::firstWindowFitsItsScreen()
{
    QFETCH(QString, screen);
    QFETCH(QSize, largest);
    QScreen *target = nullptr;
    for (QScreen *s : QGuiApplication::screens()) {
        if (s->name() == screen)
            target = s;
    }
    QVERIFY2(target, qPrintable(screen));
    QCOMPARE(target->availableGeometry().size().boundedTo(QSize(1280, 800)), largest.boundedTo(QSize(1280, 800)));

    MainWindow window(target);
    PluginRegistry registry;
    TestApp::await(window.start(registry));
    QCOMPARE(window.screen(), target);
    const QRect available = target->availableGeometry();
    QVERIFY2(available.contains(window.frameGeometry()),
             qPrintable(QStringLiteral("%1 outside %2").arg(QDebug::toString(window.frameGeometry()), QDebug::toString(available))));
    // As large as fits, 1280 x 800 at most: a frame that no window system tells is assumed. At a
    // fractional scale a logical pixel each way may go to rounding, so that the device pixels fit.
    QCOMPARE(window.fittedFrame(), MainWindow::assumedFrame);
    const QMargins frame = window.fittedFrame();
    const int rounding = window.devicePixelRatio() == 1 ? 0 : 1;
    const auto asLargeAsFits = [rounding](QSize size, QSize most) {
        const QSize less = most - size;
        return less.width() >= 0 && less.width() <= rounding && less.height() >= 0 && less.height() <= rounding;
    };
    const QSize room = available.size().shrunkBy(frame);
    QVERIFY2(asLargeAsFits(window.size(), largest.boundedTo(room).boundedTo(QSize(1280, 800))),
             qPrintable(QDebug::toString(window.size())));
    QVERIFY(window.minimumSize().width() <= window.width() && window.minimumSize().height() <= window.height());
    QVERIFY2(asLargeAsFits(window.minimumSize(), MainWindow::smallestSize.boundedTo(room)),
             qPrintable(QDebug::toString(window.minimumSize())));
    // The page lays itself out on the window's width (the breakpoints follow it).
    QTRY_COMPARE(window.rootObject()->size(), QSizeF(window.size()));
}

void HostWindowTest::closingTheWindowEndsTheProgram()
{
    QVERIFY(QGuiApplication::quitOnLastWindowClosed());
    auto *window = new MainWindow;
    PluginRegistry registry;
    TestApp::await(window->start(registry));
    QTimer::singleShot(0, window, &QWindow::close);
    // A program that stays up past the close fails with 1 instead of hanging.
    QTimer::singleShot(10000, qApp, [] { QCoreApplication::exit(1); });
    QCOMPARE(QCoreApplication::exec(), 0);
    delete window;
}

int main(int argc, char **argv)
{
    QTemporaryDir home;
    usePrivateSession(home.path());
    // Screens of several sizes; the first is the primary one.
    const QString screens = home.filePath(QStringLiteral("screens.json"));
    QFile config(screens);
    if (!config.open(QIODevice::WriteOnly))
        return 1;
    config.write(R"({"screens": [
        {"name": "wide", "x": 0, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
        {"name": "laptop", "x": 1920, "y": 0, "width": 1366, "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
        {"name": "scaled", "x": 3286, "y": 0, "width": 1280, "height": 800, "logicalDpi": 144, "logicalBaseDpi": 96, "dpr": 1},
        {"name": "netbook", "x": 4566, "y": 0, "width": 1024, "height": 600, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}
    ]})");
    config.close();
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen:configfile=") + screens.toUtf8());
    QApplication app(argc, argv);
    configureApplication();
    HostWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_host_window.moc"
