// The program's window: the library runs in it, its size stays, and closing it ends the program.
#include "private_session.h"
#include "test_app.h"

#include "window/main_window.h"

#include "platform/plugin_registry.h"

#include <QApplication>
#include <QtTest>

using namespace quelmar;

class HostWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void runsTheLibraryAndKeepsItsSize();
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
    QApplication app(argc, argv);
    configureApplication();
    HostWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_host_window.moc"
