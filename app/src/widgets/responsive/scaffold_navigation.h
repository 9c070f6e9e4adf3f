#pragma once

#include <QAbstractItemModel>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace quelmar {

/**
 * @brief Which entry the navigation frame marks, and which entries its narrow bottom bar holds:
 * with more than five entries the bar shows the first four and "เพิ่มเติม", the rest go to a sheet.
 */
class ScaffoldNavigation
{
public:
    static constexpr int maxBarItems = 5;

    static bool overflows(int entries) { return entries > maxBarItems; }
    /** Entries shown in the bar itself (without "เพิ่มเติม"). */
    static int barEntries(int entries) { return overflows(entries) ? maxBarItems - 1 : entries; }
    /** The position of the selected id, 0 when no entry has it. */
    static int selectedIndex(const QStringList &ids, const QString &selectedId);
    /** The bar item to mark: the selected entry's, else "เพิ่มเติม" when the bar overflows, else 0. */
    static int selectedBarItem(const QStringList &ids, const QString &selectedId);
};

/** @brief `ScaffoldNavigation` for the views, over a model of the menu entries (role "menuId"). */
class ScaffoldNavigationQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ScaffoldNavigation)
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE bool overflows(QAbstractItemModel *menus) const { return ScaffoldNavigation::overflows(countOf(menus)); }
    Q_INVOKABLE int barEntries(QAbstractItemModel *menus) const { return ScaffoldNavigation::barEntries(countOf(menus)); }
    Q_INVOKABLE int selectedIndex(QAbstractItemModel *menus, const QString &selectedId) const
    {
        return ScaffoldNavigation::selectedIndex(idsOf(menus), selectedId);
    }
    Q_INVOKABLE int selectedBarItem(QAbstractItemModel *menus, const QString &selectedId) const
    {
        return ScaffoldNavigation::selectedBarItem(idsOf(menus), selectedId);
    }

private:
    static int countOf(const QAbstractItemModel *menus) { return menus ? menus->rowCount() : 0; }
    static QStringList idsOf(const QAbstractItemModel *menus);
};

} // namespace quelmar
