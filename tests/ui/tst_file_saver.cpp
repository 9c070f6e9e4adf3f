// The host's save dialog: a cancel writes nothing and answers nothing; a chosen name is
// written whole and answered.
#include "plugins/dialog_file_saver.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

using namespace quelmar;

namespace {

// Returns the first visible QFileDialog among the top-level windows, or null while none is shown;
// saveFile's dialog only appears once the event loop runs, so the tests poll this with
// QTRY_VERIFY.
QFileDialog *openDialog()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<QFileDialog *>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

} // namespace

class FileSaverTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cancelWritesNothing();
    void chosenNameIsWrittenAndAnswered();

private:
    QTemporaryDir m_dir;
};

void FileSaverTest::initTestCase()
{
    // The widget dialog, the same on every platform the tests run on.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

void FileSaverTest::cancelWritesNothing()
{
    DialogFileSaver saver;
    // The task is started before the dialog exists; waitFor later runs it to its end after the
    // dialog is answered.
    auto task = saver.saveFile(QByteArrayLiteral("a,b\n"), QStringLiteral("stock"), QStringLiteral("csv"),
                               QStringLiteral("text/csv"));
    QTRY_VERIFY(openDialog());
    QFileDialog *dialog = openDialog();
    QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
    // The suggested name joins the base name and the extension: "stock" and "csv" give
    // "stock.csv".
    QVERIFY(dialog->findChild<QLineEdit *>()->text().startsWith(QStringLiteral("stock.csv")));
    dialog->reject();
    const std::optional<QString> path = QCoro::waitFor(std::move(task));
    // A rejected dialog resolves the task to an empty optional.
    QVERIFY(!path.has_value());
}

void FileSaverTest::chosenNameIsWrittenAndAnswered()
{
    DialogFileSaver saver;
    // A UTF-8 byte-order mark followed by Thai text, so the final comparison shows the bytes are
    // written unchanged rather than re-encoded.
    const QByteArray bytes = QByteArray("\xEF\xBB\xBF") + QStringLiteral("รหัส\n").toUtf8();
    auto task = saver.saveFile(bytes, QStringLiteral("stock"), QStringLiteral("csv"), QStringLiteral("text/csv"));
    QTRY_VERIFY(openDialog());
    QFileDialog *dialog = openDialog();
    // A non-ASCII name checks that the chosen name reaches the answered path intact.
    const QString chosen = m_dir.filePath(QStringLiteral("สต๊อก.csv"));
    dialog->selectFile(chosen);
    QMetaObject::invokeMethod(dialog, "accept");
    const std::optional<QString> path = QCoro::waitFor(std::move(task));
    QVERIFY(path.has_value());
    QCOMPARE(QFileInfo(*path).fileName(), QStringLiteral("สต๊อก.csv"));
    QFile file(*path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), bytes);
}

QTEST_MAIN(FileSaverTest)
#include "tst_file_saver.moc"
