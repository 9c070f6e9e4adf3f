#pragma once

#include "stock_limit_item.h"

namespace quelmar {

/**
 * @brief One row of the wide stock table: name, code and level line in the first five of
 * thirteen columns, the group's pill in the next three, then the quantity (two) and the limit's
 * badge (three), shaded light grey under the pointer.
 */
class StockTableRow : public StockLimitItem
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString tableName READ tableName WRITE setTableName NOTIFY contentChanged REQUIRED)
    Q_PROPERTY(QString group READ group WRITE setGroup NOTIFY contentChanged REQUIRED)
    Q_PROPERTY(bool hovered READ hovered NOTIFY hoveredChanged)

public:
    explicit StockTableRow(QQuickItem *parent = nullptr);

    const QString &tableName() const { return m_tableName; }
    void setTableName(const QString &value) { set(m_tableName, value); }
    const QString &group() const { return m_group; }
    void setGroup(const QString &value) { set(m_group, value); }
    bool hovered() const { return m_hovered; }

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void hoveredChanged();

protected:
    void hoverEnterEvent(QHoverEvent *event) override;
    void hoverLeaveEvent(QHoverEvent *event) override;

private:
    void setHovered(bool hovered);

    QString m_tableName;
    QString m_group;
    bool m_hovered = false;
};

} // namespace quelmar
