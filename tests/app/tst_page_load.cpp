// Every page of the module loads offscreen on a fresh run without a single QML warning.
// Set QUELMAR_SCREENSHOT_DIR to keep a PNG of each page as loaded.
#include "test_app.h"

#include <QDirIterator>
#include <QtTest>

using namespace quelmar;

class PageLoadTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loadsWithoutWarnings_data();
    void loadsWithoutWarnings();
};

void PageLoadTest::loadsWithoutWarnings_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<QVariantMap>("props");
    QDirIterator it(QStringLiteral(":/Quelmar"), {QStringLiteral("*Screen.qml")}, QDir::Files, QDirIterator::Subdirectories);
    QStringList views;
    while (it.hasNext()) {
        it.next();
        views << it.fileInfo().completeBaseName();
    }
    views.sort();
    QVERIFY(views.contains(QStringLiteral("FirstScreen")));
    for (const QString &view : views) {
        QVariantMap props;
        if (view == u"PlaceholderScreen")
            props[QStringLiteral("pageName")] = QStringLiteral("WifiLoginScreen");
        QTest::newRow(qPrintable(view)) << view << props;
    }
}

void PageLoadTest::loadsWithoutWarnings()
{
    QFETCH(QString, view);
    QFETCH(QVariantMap, props);
    TestApp app;
    WarningGuard guard;
    QmlHost host(app.context());
    QQuickItem *page = host.load(view, props);
    QVERIFY2(page, qPrintable(host.errors().join(u'\n')));
    // Drawn once; a check that no warning comes from what runs after the first frame either.
    TestApp::settle(100);
    QVERIFY2(guard.warnings().isEmpty(), qPrintable(guard.warnings().join(u'\n')));
    const QString dir = qEnvironmentVariable("QUELMAR_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        QVERIFY(host.grab().save(dir + u'/' + view + QStringLiteral(".png")));
}

QTEST_MAIN(PageLoadTest)
#include "tst_page_load.moc"
