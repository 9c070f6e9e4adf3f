// The host's open and save panels and URL opening, on the real Qt dialogs and desktop services;
// the folder each file dialog starts in, in a home of the test's own.
#include "dialog_answerer.h"
#include "file_bytes.h"
#include "private_session.h"
#include "refusing_preferences.h"
#include "sample_jpeg.h"
#include "test_app.h"
#include "url_catcher.h"

#include "plugins/dialog_file_saver.h"
#include "plugins/qt_file_panels.h"
#include "plugins/qt_image_picker.h"
#include "plugins/qt_url_launcher.h"

#include <QApplication>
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

/** The path below the home folder ("" for the home folder itself). */
QString inHome(const QString &relative)
{
    return relative.isEmpty() ? QDir::homePath() : QDir::home().filePath(relative);
}

/** Where a file dialog opened and what its name field held. */
struct Start {
    QString folder;
    QString name;
};

/**
 * The host's file dialogs of each kind (the CSV save, the photo library, an open panel for CSV
 * files) over one settings file, each answered by the test as a user would.
 */
struct FileDialogs {
    QTemporaryDir settingsDir;
    std::shared_ptr<Preferences> preferences =
        std::make_shared<QSettingsPreferences>(settingsDir.filePath(QStringLiteral("settings.ini")));
    DialogHost host{{}, [this] { return preferences.get(); }};
    DialogFileSaver saver{host};
    QtImagePicker picker{host};
    QtFilePanels panels{host};

    /**
     * Opens the @p kind's dialog ("csv", "photo" or "open csv"); what it showed, and then the file
     * @p choose chosen in it (none: cancelled).
     */
    std::optional<Start> open(const QString &kind, const QString &choose = QString())
    {
        std::optional<Start> shown;
        DialogAnswerer answerer;
        answerer.answer = [&](QDialog *dialog) {
            auto *panel = qobject_cast<QFileDialog *>(dialog);
            auto *nameField = panel ? panel->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
            if (!nameField)
                return;
            shown = Start{QFileInfo(panel->directory().absolutePath()).canonicalFilePath(), nameField->text()};
            if (choose.isEmpty()) {
                dialog->reject();
                return;
            }
            // Typed into the name field, as a user does.
            nameField->setText(choose);
            QMetaObject::invokeMethod(dialog, "accept");
        };
        if (kind == u"csv")
            TestApp::await(saver.saveFile(QByteArrayLiteral("a,b\n"), QStringLiteral("stock"), QStringLiteral("csv"),
                                          QStringLiteral("text/csv")));
        else if (kind == u"photo")
            TestApp::await(picker.pickImage(ImagePicker::Source::library));
        else
            TestApp::await(panels.openFiles({QStringLiteral("เลือกไฟล์"), QString(), {QStringLiteral("CSV (*.csv)")}}, false));
        return shown;
    }
};

/** A file in @p folder for @p kind's dialog to choose: a new name to save under, or a file made to open. */
QString fileFor(const QString &kind, const QString &folder)
{
    const QString path = QDir(folder).filePath(kind == u"photo" ? QStringLiteral("shelf.jpg") : QStringLiteral("stock.csv"));
    if (kind == u"csv")
        return path;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(kind == u"photo" ? sampleJpeg(64) : QByteArrayLiteral("a,b\n")) < 0)
        return QString();
    return path;
}

} // namespace

class QtFilePanelsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void panelsChoosePaths_data();
    void panelsChoosePaths();
    void fileDialogsStartInTheLastFolderOfTheirKind_data();
    void fileDialogsStartInTheLastFolderOfTheirKind();
    void aStoreThatRefusesLosesOnlyTheFolder();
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

void QtFilePanelsTest::fileDialogsStartInTheLastFolderOfTheirKind_data()
{
    QTest::addColumn<QStringList>("folders");    // made in the home folder
    QTest::addColumn<QString>("firstKind");      // a dialog answered before, "" for none
    QTest::addColumn<QString>("firstFolder");    // where a file was chosen in it
    QTest::addColumn<bool>("firstFolderGone");   // removed afterwards
    QTest::addColumn<QString>("kind");           // the dialog looked at
    QTest::addColumn<QString>("expectedFolder"); // below home, "" for home itself
    QTest::addColumn<QString>("expectedName");

    const QStringList none;
    QTest::newRow("CSV, no documents folder: home") << none << "" << "" << false << "csv" << "" << "stock.csv";
    QTest::newRow("CSV: documents") << QStringList{"Documents", "Pictures"} << "" << "" << false << "csv" << "Documents"
                                    << "stock.csv";
    QTest::newRow("CSV: the folder last saved in") << QStringList{"Documents", "Exports"} << "csv" << "Exports" << false
                                                   << "csv" << "Exports" << "stock.csv";
    QTest::newRow("CSV: the last folder gone, documents") << QStringList{"Documents", "Exports"} << "csv" << "Exports"
                                                          << true << "csv" << "Documents" << "stock.csv";
    QTest::newRow("photo, no pictures folder: home") << QStringList{"Documents"} << "" << "" << false << "photo" << ""
                                                     << "";
    QTest::newRow("photo: pictures") << QStringList{"Documents", "Pictures"} << "" << "" << false << "photo"
                                     << "Pictures" << "";
    QTest::newRow("photo: the folder last chosen from") << QStringList{"Pictures", "Shots"} << "photo" << "Shots"
                                                        << false << "photo" << "Shots" << "";
    QTest::newRow("photo: not where a CSV went") << QStringList{"Pictures", "Exports"} << "csv" << "Exports" << false
                                                 << "photo" << "Pictures" << "";
    QTest::newRow("opening a CSV: where the last CSV went") << QStringList{"Documents", "Exports"} << "csv" << "Exports"
                                                            << false << "open csv" << "Exports" << "";
}

void QtFilePanelsTest::fileDialogsStartInTheLastFolderOfTheirKind()
{
    QFETCH(QStringList, folders);
    QFETCH(QString, firstKind);
    QFETCH(QString, firstFolder);
    QFETCH(bool, firstFolderGone);
    QFETCH(QString, kind);
    QFETCH(QString, expectedFolder);
    QFETCH(QString, expectedName);

    // The home folder is the test's own (main): what is made here goes with the row.
    QStringList made = folders;
    if (!firstFolder.isEmpty())
        made << firstFolder;
    const auto cleanUp = qScopeGuard([&made] {
        for (const QString &folder : made)
            QDir(inHome(folder)).removeRecursively();
    });
    for (const QString &folder : made)
        QVERIFY(QDir::home().mkpath(folder));

    FileDialogs dialogs;
    if (!firstKind.isEmpty()) {
        const QString first = fileFor(firstKind, inHome(firstFolder));
        QVERIFY(!first.isEmpty());
        QVERIFY(dialogs.open(firstKind, first));
        if (firstFolderGone)
            QVERIFY(QDir(inHome(firstFolder)).removeRecursively());
    }
    const std::optional<Start> start = dialogs.open(kind);
    QVERIFY(start);
    QCOMPARE(start->folder, QFileInfo(inHome(expectedFolder)).canonicalFilePath());
    QCOMPARE(start->name, expectedName);
}

void QtFilePanelsTest::aStoreThatRefusesLosesOnlyTheFolder()
{
    const auto cleanUp = qScopeGuard([] { QDir(inHome(QStringLiteral("Exports"))).removeRecursively(); });
    QVERIFY(QDir::home().mkpath(QStringLiteral("Exports")));
    FileDialogs dialogs;
    auto refusing = std::make_shared<RefusingPreferences>(dialogs.settingsDir.filePath(QStringLiteral("settings.ini")));
    dialogs.preferences = refusing;

    // The file is written all the same; only the folder is not remembered.
    const QString chosen = QDir(inHome(QStringLiteral("Exports"))).filePath(QStringLiteral("stock.csv"));
    QVERIFY(dialogs.open(QStringLiteral("csv"), chosen));
    QCOMPARE(fileBytes(chosen), QByteArrayLiteral("a,b\n"));
    const std::optional<Start> next = dialogs.open(QStringLiteral("csv"));
    QVERIFY(next);
    QCOMPARE(next->folder, QFileInfo(QDir::homePath()).canonicalFilePath());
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

int main(int argc, char **argv)
{
    // A home of the test's own: the rows make and remove its documents and pictures folders.
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    usePrivateSession(home.path());
    QApplication app(argc, argv);
    QtFilePanelsTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_qt_file_panels.moc"
