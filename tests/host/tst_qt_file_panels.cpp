// The host's open and save panels and URL opening, on the real Qt dialogs and desktop services.
#include "dialog_answerer.h"
#include "test_app.h"
#include "url_catcher.h"

#include "plugins/qt_file_panels.h"
#include "plugins/qt_url_launcher.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QtTest>

using namespace quelmar;

namespace {

/** What the panel showed when the "user" answered it. */
struct Shown {
    QString title;
    QString folder;
    QStringList nameFilters;
    QFileDialog::AcceptMode acceptMode = QFileDialog::AcceptOpen;
    QFileDialog::FileMode fileMode = QFileDialog::AnyFile;
    QString typedName;
};

/** The path with its folder's symbolic links resolved; the file itself need not exist. */
QString inCanonicalFolder(const QString &path)
{
    const QFileInfo info(path);
    return QFileInfo(info.absolutePath()).canonicalFilePath() + u'/' + info.fileName();
}

} // namespace

class QtFilePanelsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void panelsChoosePaths_data();
    void panelsChoosePaths();
    void handsUrlsToTheDesktop_data();
    void handsUrlsToTheDesktop();
};

void QtFilePanelsTest::panelsChoosePaths_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<bool>("multiple");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("expectedMode");

    QTest::newRow("open one") << false << false << "a.csv" << true << QStringList{"a.csv"}
                              << int(QFileDialog::ExistingFile);
    QTest::newRow("open several") << false << true << "\"a.csv\" \"b.csv\"" << true << QStringList{"a.csv", "b.csv"}
                                  << int(QFileDialog::ExistingFiles);
    QTest::newRow("open cancelled") << false << true << "a.csv" << false << QStringList{}
                                    << int(QFileDialog::ExistingFiles);
    QTest::newRow("save under the suggested name") << true << false << QString() << true
                                                   << QStringList{"สต็อก.csv"} << int(QFileDialog::AnyFile);
    QTest::newRow("save under a typed name") << true << false << "other.csv" << true << QStringList{"other.csv"}
                                             << int(QFileDialog::AnyFile);
    QTest::newRow("save cancelled") << true << false << QString() << false << QStringList{} << int(QFileDialog::AnyFile);
}

void QtFilePanelsTest::panelsChoosePaths()
{
    QFETCH(bool, save);
    QFETCH(bool, multiple);
    QFETCH(QString, typed);
    QFETCH(bool, accept);
    QFETCH(QStringList, expected);
    QFETCH(int, expectedMode);

    QTemporaryDir folder;
    for (const char *name : {"a.csv", "b.csv"}) {
        QFile file(folder.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const FilePanelOptions options{QStringLiteral("เลือกไฟล์"), folder.path(), {QStringLiteral("CSV (*.csv)")}};

    std::optional<Shown> shown;
    DialogAnswerer answerer;
    answerer.answer = [&](QDialog *dialog) {
        auto *panel = qobject_cast<QFileDialog *>(dialog);
        QVERIFY(panel);
        auto *nameField = panel->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(nameField);
        shown = Shown{panel->windowTitle(), panel->directory().absolutePath(), panel->nameFilters(),
                      panel->acceptMode(), panel->fileMode(), nameField->text()};
        if (!typed.isEmpty())
            nameField->setText(typed);
        if (accept)
            dialog->accept();
        else
            dialog->reject();
    };

    QtFilePanels panels;
    QStringList chosen;
    if (save) {
        const auto path = TestApp::await(panels.savePath(options, QStringLiteral("สต็อก.csv")));
        if (path)
            chosen.append(*path);
    } else {
        chosen = TestApp::await(panels.openFiles(options, multiple));
    }

    QVERIFY(shown);
    QCOMPARE(shown->title, options.title);
    QCOMPARE(QFileInfo(shown->folder).canonicalFilePath(), QFileInfo(folder.path()).canonicalFilePath());
    QCOMPARE(shown->nameFilters, options.nameFilters);
    QCOMPARE(shown->acceptMode, save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    QCOMPARE(int(shown->fileMode), expectedMode);
    if (save)
        QCOMPARE(shown->typedName, QStringLiteral("สต็อก.csv"));

    QStringList expectedPaths;
    for (const QString &name : expected)
        expectedPaths.append(inCanonicalFolder(folder.filePath(name)));
    QStringList chosenPaths;
    for (const QString &path : chosen)
        chosenPaths.append(inCanonicalFolder(path));
    QCOMPARE(chosenPaths, expectedPaths);
}

void QtFilePanelsTest::handsUrlsToTheDesktop_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<bool>("opened");
    QTest::newRow("whole URL") << QUrl(QStringLiteral("quelmar-probe://shop/item?code=885")) << true;
    QTest::newRow("empty") << QUrl() << false;
}

void QtFilePanelsTest::handsUrlsToTheDesktop()
{
    QFETCH(QUrl, url);
    QFETCH(bool, opened);
    UrlCatcher catcher(QStringLiteral("quelmar-probe"));
    QtUrlLauncher launcher;
    QCOMPARE(TestApp::await(launcher.openUrl(url)), opened);
    QCOMPARE(catcher.caught, opened ? QList<QUrl>{url} : QList<QUrl>{});
}

QTEST_MAIN(QtFilePanelsTest)
#include "tst_qt_file_panels.moc"
