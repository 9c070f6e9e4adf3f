#pragma once

#include <QAbstractListModel>
#include <QByteArrayList>
#include <QList>
#include <QVariantMap>

namespace quelmar {

/**
 * @brief The rows of a count list as the view shows them: one map a row, its keys the roles.
 * Rows are replaced as a whole after every load or filter change.
 */
class StockCountRowListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    StockCountRowListModel(QByteArrayList roles, QObject *parent = nullptr);

    void setRows(QList<QVariantMap> rows);
    const QVariantMap &rowAt(int index) const { return m_rows.at(index); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QByteArrayList m_roles;
    QList<QVariantMap> m_rows;
};

} // namespace quelmar
