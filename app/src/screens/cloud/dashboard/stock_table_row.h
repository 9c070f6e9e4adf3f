#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quelmar {

/**
 * @brief One row of the wide stock table, painted as a single item: name, code and level bar
 * in the first five of thirteen columns, the group's pill in the next three, then the quantity
 * (two) and the limit's badge (three), shaded light grey under the pointer.
 *
 * The table makes a screenful of rows at each page step; a row of a dozen Qt Quick items and
 * their bindings cost several times what one painted item does.
 */
class StockTableRow : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY contentChanged REQUIRED)
    Q_PROPERTY(QString tableName READ tableName WRITE setTableName NOTIFY contentChanged REQUIRED)
    Q_PROPERTY(QString group READ group WRITE setGroup NOTIFY contentChanged REQUIRED)
    Q_PROPERTY(QString quantityText READ quantityText WRITE setQuantityText NOTIFY contentChanged REQUIRED)
    Q_PROPERTY(QColor statusColor READ statusColor WRITE setStatusColor NOTIFY contentChanged REQUIRED)
    /** How far past its limit the item is, 0 to 1: the bar's filled part. */
    Q_PROPERTY(double severity READ severity WRITE setSeverity NOTIFY contentChanged REQUIRED)
    Q_PROPERTY(QColor barColor READ barColor WRITE setBarColor NOTIFY contentChanged REQUIRED)
    Q_PROPERTY(QString deltaText READ deltaText WRITE setDeltaText NOTIFY contentChanged REQUIRED)
    Q_PROPERTY(QString thresholdText READ thresholdText WRITE setThresholdText NOTIFY contentChanged REQUIRED)
    Q_PROPERTY(bool hovered READ hovered NOTIFY hoveredChanged)

public:
    explicit StockTableRow(QQuickItem *parent = nullptr);

    const QString &code() const { return m_code; }
    void setCode(const QString &value) { set(m_code, value); }
    const QString &tableName() const { return m_tableName; }
    void setTableName(const QString &value) { set(m_tableName, value); }
    const QString &group() const { return m_group; }
    void setGroup(const QString &value) { set(m_group, value); }
    const QString &quantityText() const { return m_quantityText; }
    void setQuantityText(const QString &value) { set(m_quantityText, value); }
    QColor statusColor() const { return m_statusColor; }
    void setStatusColor(const QColor &value) { set(m_statusColor, value); }
    double severity() const { return m_severity; }
    void setSeverity(double value) { set(m_severity, value); }
    QColor barColor() const { return m_barColor; }
    void setBarColor(const QColor &value) { set(m_barColor, value); }
    const QString &deltaText() const { return m_deltaText; }
    void setDeltaText(const QString &value) { set(m_deltaText, value); }
    const QString &thresholdText() const { return m_thresholdText; }
    void setThresholdText(const QString &value) { set(m_thresholdText, value); }
    bool hovered() const { return m_hovered; }

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void contentChanged();
    void hoveredChanged();

protected:
    void hoverEnterEvent(QHoverEvent *event) override;
    void hoverLeaveEvent(QHoverEvent *event) override;

private:
    template<class T>
    void set(T &field, const T &value)
    {
        if (field == value)
            return;
        field = value;
        update();
        Q_EMIT contentChanged();
    }
    void setHovered(bool hovered);

    QString m_code;
    QString m_tableName;
    QString m_group;
    QString m_quantityText;
    QColor m_statusColor;
    double m_severity = 0;
    QColor m_barColor;
    QString m_deltaText;
    QString m_thresholdText;
    bool m_hovered = false;
};

} // namespace quelmar
