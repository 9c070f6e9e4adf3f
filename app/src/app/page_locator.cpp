/*
 * Finds QML views by file name in a table built once, on the first lookup, by scanning every .qml
 * file under the :/Quelmar resource tree.
 */
#include "page_locator.h"

#include <QDirIterator>
#include <QHash>

namespace quelmar {

namespace {

QHash<QString, QUrl> scanModule()
{
    QHash<QString, QUrl> views;
    QDirIterator it(QStringLiteral(":/Quelmar"), {QStringLiteral("*.qml")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The key is the name without its suffix, so ":/Quelmar/a/FirstScreen.qml" is stored as
        // "FirstScreen". If two files share a name, the last one found wins.
        views.insert(it.fileInfo().completeBaseName(), QUrl(QStringLiteral("qrc") + path));
    }
    return views;
}

} // namespace

QUrl PageLocator::urlOf(const QString &viewName)
{
    static const QHash<QString, QUrl> views = scanModule();
    return views.value(viewName);
}

QUrl PageLocator::placeholderUrl()
{
    return urlOf(QStringLiteral("PlaceholderScreen"));
}

QUrl PageLocatorQml::urlOrPlaceholder(const QString &viewName) const
{
    const QUrl url = PageLocator::urlOf(viewName);
    return url.isEmpty() ? PageLocator::placeholderUrl() : url;
}

} // namespace quelmar
