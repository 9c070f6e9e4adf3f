#pragma once

#include <QString>
#include <QUrl>

namespace quelmar {

/**
 * @brief Finds a view of the QML module by its file name ("FirstScreen" -> qrc:/Quelmar/.../FirstScreen.qml).
 *
 * Pages are found where they live, so a new screen needs no table entry.
 */
class PageLocator
{
public:
    /** An empty URL when the module has no such view. */
    static QUrl urlOf(const QString &viewName);
    /** The page shown for a screen whose view does not exist yet. */
    static QUrl placeholderUrl();
};

} // namespace quelmar
