#pragma once

#include "app/shown_text.h"

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <concepts>
#include <functional>
#include <utility>
#include <vector>

namespace quelmar {

/**
 * @brief A list handed to QML: typed rows in C++, named roles in the view.
 *
 * Each role is a name and the function that reads it from a row, so the roles a view may
 * use are written once, here; a delegate declares them as `required property` and a
 * misspelt role is a QML warning, not a silent `undefined`.
 *
 * `setRows` keeps what did not change: rows are matched by key (or by position without a
 * key function), rows that kept their key and changed a value emit `dataChanged` for those
 * roles, and only the differing middle of the list is removed and inserted. A view keeps its
 * scroll position and delegates across a reload.
 *
 * A view gets every text cut to what it can show (ShownText); the rows keep theirs whole.
 */
template<class Row>
class RowListModel : public QAbstractListModel
{
public:
    struct Role {
        QByteArray name;
        std::function<QVariant(const Row &)> read;
    };
    using KeyOf = std::function<QString(const Row &)>;

    /** A role that reads one member of the row as it is. */
    template<class Field>
    static Role field(QByteArray name, Field Row::*member)
    {
        return {std::move(name), [member](const Row &row) { return QVariant::fromValue(row.*member); }};
    }

    explicit RowListModel(std::vector<Role> roles, KeyOf keyOf = {}, QObject *parent = nullptr)
        : QAbstractListModel(parent)
        , m_roles(std::move(roles))
        , m_keyOf(std::move(keyOf))
    {
    }

    const std::vector<Row> &rows() const { return m_rows; }
    int count() const { return int(m_rows.size()); }
    const Row *rowAt(int index) const
    {
        return index >= 0 && index < count() ? &m_rows[size_t(index)] : nullptr;
    }

    void setRows(std::vector<Row> rows)
    {
        const size_t oldSize = m_rows.size();
        const size_t newSize = rows.size();
        size_t head = 0;
        while (head < oldSize && head < newSize && sameRow(m_rows[head], rows[head]))
            ++head;
        size_t tail = 0;
        while (tail < oldSize - head && tail < newSize - head
               && sameRow(m_rows[oldSize - 1 - tail], rows[newSize - 1 - tail]))
            ++tail;

        // Matched rows take their new values; only the roles that changed are announced.
        for (size_t i = 0; i < head; ++i)
            replace(i, std::move(rows[i]));
        for (size_t t = 0; t < tail; ++t)
            replace(oldSize - 1 - t, std::move(rows[newSize - 1 - t]));

        const size_t oldMiddle = oldSize - head - tail;
        const size_t newMiddle = newSize - head - tail;
        if (oldMiddle > 0) {
            beginRemoveRows({}, int(head), int(head + oldMiddle - 1));
            m_rows.erase(m_rows.begin() + qsizetype(head), m_rows.begin() + qsizetype(head + oldMiddle));
            endRemoveRows();
        }
        if (newMiddle > 0) {
            beginInsertRows({}, int(head), int(head + newMiddle - 1));
            if (m_rows.empty())
                m_rows = std::move(rows); // the new rows' own buffer, not a copy of thousands into a fresh one
            else
                m_rows.insert(m_rows.begin() + qsizetype(head), std::make_move_iterator(rows.begin() + qsizetype(head)),
                              std::make_move_iterator(rows.begin() + qsizetype(head + newMiddle)));
            endInsertRows();
        }
    }

    /**
     * Puts @p rows in place of every row at once, a reset: views make their items anew instead of
     * matching thousands of rows one by one. Hands the old rows over: a caller may free thousands
     * of them elsewhere.
     */
    std::vector<Row> replaceRows(std::vector<Row> rows)
    {
        beginResetModel();
        std::vector<Row> old = std::exchange(m_rows, std::move(rows));
        endResetModel();
        return old;
    }

    /** Empties the list and hands its rows over: a caller may free thousands of them elsewhere. */
    std::vector<Row> takeRows()
    {
        if (m_rows.empty())
            return {};
        beginRemoveRows({}, 0, count() - 1);
        std::vector<Row> taken = std::exchange(m_rows, {});
        endRemoveRows();
        return taken;
    }

    void setRow(int index, Row row)
    {
        if (rowAt(index))
            replace(size_t(index), std::move(row));
    }

    void removeRowAt(int index)
    {
        if (!rowAt(index))
            return;
        beginRemoveRows({}, index, index);
        m_rows.erase(m_rows.begin() + index);
        endRemoveRows();
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : count();
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        const Row *row = rowAt(index.row());
        const int column = role - Qt::UserRole;
        if (!row || column < 0 || column >= int(m_roles.size()))
            return {};
        return ShownText::of(m_roles[size_t(column)].read(*row));
    }

    QHash<int, QByteArray> roleNames() const override
    {
        QHash<int, QByteArray> names;
        for (size_t i = 0; i < m_roles.size(); ++i)
            names.insert(Qt::UserRole + int(i), m_roles[i].name);
        return names;
    }

private:
    bool sameRow(const Row &a, const Row &b) const { return !m_keyOf || m_keyOf(a) == m_keyOf(b); }

    void replace(size_t index, Row row)
    {
        // A row compared whole skips reading every role of both into variants: a reload of a
        // long, unchanged list stays short on the UI thread.
        if constexpr (std::equality_comparable<Row>) {
            if (m_rows[index] == row)
                return;
        }
        QList<int> changed;
        for (size_t r = 0; r < m_roles.size(); ++r) {
            if (m_roles[r].read(m_rows[index]) != m_roles[r].read(row))
                changed.append(Qt::UserRole + int(r));
        }
        m_rows[index] = std::move(row);
        if (!changed.isEmpty()) {
            const QModelIndex at = this->index(int(index));
            Q_EMIT dataChanged(at, at, changed);
        }
    }

    std::vector<Role> m_roles;
    KeyOf m_keyOf;
    std::vector<Row> m_rows;
};

} // namespace quelmar
