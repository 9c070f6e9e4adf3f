#include "start_folders.h"

#include "platform/preferences.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace quelmar {

namespace {

bool isFolder(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

} // namespace

QString StartFolders::keyOf(const FileKind &kind)
{
    return QStringLiteral("last_folder_") + kind.name;
}

QCoro::Task<QString> StartFolders::folderFor(FileKind kind) const
{
    // A folder that is gone, or a store that cannot be read, leaves the standard folder: a
    // dialog handed a missing folder would open in the program's working folder.
    std::optional<QString> last;
    if (Preferences *preferences = m_host.preferencesNow()) {
        try {
            last = co_await preferences->getString(keyOf(kind));
        } catch (const std::exception &e) {
            qDebug() << "the last folder cannot be read:" << e.what();
        }
    }
    if (last && isFolder(*last))
        co_return *last;
    const QString standard = QStandardPaths::writableLocation(kind.standardFolder);
    if (isFolder(standard))
        co_return standard;
    co_return QDir::homePath();
}

QCoro::Task<> StartFolders::used(FileKind kind, QString chosenPath) const
{
    Preferences *preferences = m_host.preferencesNow();
    if (!preferences || chosenPath.isEmpty())
        co_return;
    const QString folder = QFileInfo(chosenPath).absolutePath();
    try {
        co_await preferences->setString(keyOf(kind), folder);
    } catch (const std::exception &e) {
        // Only the convenience is lost: the file was chosen all the same.
        qDebug() << "the last folder cannot be kept:" << e.what();
    }
}

} // namespace quelmar
