#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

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

/** @brief `PageLocator` for the views: a page by its view name, or the placeholder when it does not exist. */
class PageLocatorQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(PageLocator)
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE bool exists(const QString &viewName) const { return !PageLocator::urlOf(viewName).isEmpty(); }
    /** The view's address, or the placeholder's when the module has no such view. */
    Q_INVOKABLE QUrl urlOrPlaceholder(const QString &viewName) const;
};

} // namespace quelmar
