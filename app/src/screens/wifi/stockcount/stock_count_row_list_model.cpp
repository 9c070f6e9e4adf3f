/*
 * A flat list model where each row is a QVariantMap and each role reads one key. Role
 * Qt::UserRole+i reads the key m_roles[i].
 */
#include "stock_count_row_list_model.h"

namespace quelmar {

StockCountRowListModel::StockCountRowListModel(QByteArrayList roles, QObject *parent)
    : QAbstractListModel(parent)
    , m_roles(std::move(roles))
{
}

void StockCountRowListModel::setRows(QList<QVariantMap> rows)
{
    // The whole list is replaced under a model reset, so views drop every row and read them all
    // again.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int StockCountRowListModel::rowCount(const QModelIndex &parent) const
{
    // Rows exist only at the top level, with no children under any row.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant StockCountRowListModel::data(const QModelIndex &index, int role) const
{
    // For example, with roles ["name","code"], role UserRole+1 gives column 1, which reads key
    // "code". A negative or too-large column gives an empty QVariant.
    const int column = role - Qt::UserRole;
    if (!index.isValid() || index.row() >= m_rows.size() || column < 0 || column >= m_roles.size())
        return {};
    return m_rows.at(index.row()).value(QString::fromLatin1(m_roles.at(column)));
}

QHash<int, QByteArray> StockCountRowListModel::roleNames() const
{
    QHash<int, QByteArray> names;
    for (int i = 0; i < m_roles.size(); ++i)
        names.insert(Qt::UserRole + i, m_roles.at(i));
    return names;
}

} // namespace quelmar
