/*
 * Works out which navigation entry and which bottom-bar item to mark from the ordered entry ids;
 * the view wrapper reads those ids, row by row, from the model's "menuId" role.
 */
#include "scaffold_navigation.h"

#include <QVariantMap>

#include <algorithm>

namespace quelmar {

int ScaffoldNavigation::selectedIndex(const QStringList &ids, const QString &selectedId)
{
    const qsizetype at = ids.indexOf(selectedId);
    return at < 0 ? 0 : int(at);
}

int ScaffoldNavigation::selectedBarItem(const QStringList &ids, const QString &selectedId)
{
    const int inBar = barEntries(int(ids.size()));
    const qsizetype at = ids.indexOf(selectedId);
    int item = 0;
    // Example: with 7 ids the bar holds 4. An id at index 2 gives item 2. An id at index 5, or one
    // that is not found, gives item 4, the extra item after the four entries. With 3 ids, an
    // unknown id gives 0.
    if (at >= 0 && at < inBar)
        item = int(at);
    else if (overflows(int(ids.size())))
        item = maxBarItems - 1;
    return std::clamp(item, 0, inBar);
}

QStringList ScaffoldNavigationQml::idsOf(const QAbstractItemModel *menus)
{
    QStringList ids;
    if (!menus)
        return ids;
    const int role = menus->roleNames().key("menuId", -1);
    for (int row = 0; row < menus->rowCount(); ++row)
        ids.append(menus->data(menus->index(row, 0), role).toString());
    return ids;
}

} // namespace quelmar
