#pragma once

#include <QColor>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QPainter;

namespace quelmar {

/**
 * @brief An item at a stock limit, painted as a single item: what the table's row and the
 * narrow list's card both show of it.
 *
 * The lists make a screenful of these at each page step; a dozen Qt Quick items and their
 * bindings for each cost several times what one painted item does. Each new look is painted
 * into a new picture on the white of the lists' card and handed to the scene whole: a picture
 * painted again in place would first be copied, as the scene still holds it.
 */
class StockLimitItem : public QQuickItem
{
    Q_OBJECT
    QML_ANONYMOUS

    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY contentChanged REQUIRED)
    Q_PROPERTY(QString quantityText READ quantityText WRITE setQuantityText NOTIFY contentChanged REQUIRED)
    Q_PROPERTY(QColor statusColor READ statusColor WRITE setStatusColor NOTIFY contentChanged REQUIRED)
    /** How far past its limit the item is, 0 to 1: the bar's filled part. */
    Q_PROPERTY(double severity READ severity WRITE setSeverity NOTIFY contentChanged REQUIRED)
    Q_PROPERTY(QColor barColor READ barColor WRITE setBarColor NOTIFY contentChanged REQUIRED)
    Q_PROPERTY(QString deltaText READ deltaText WRITE setDeltaText NOTIFY contentChanged REQUIRED)
    Q_PROPERTY(QString thresholdText READ thresholdText WRITE setThresholdText NOTIFY contentChanged REQUIRED)

public:
    explicit StockLimitItem(QQuickItem *parent = nullptr);

    const QString &code() const { return m_code; }
    void setCode(const QString &value) { set(m_code, value); }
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

Q_SIGNALS:
    void contentChanged();

protected:
    /** Paints the item in its own coordinates, on white. */
    virtual void paint(QPainter *painter) = 0;
    /** Paints the item again before the next frame. */
    void repaint();

    template<class T>
    void set(T &field, const T &value)
    {
        if (field == value)
            return;
        field = value;
        repaint();
        Q_EMIT contentChanged();
    }

    QSGNode *updatePaintNode(QSGNode *node, UpdatePaintNodeData *data) override;
    void geometryChange(const QRectF &now, const QRectF &before) override;

private:
    bool m_stale = true;
    QString m_code;
    QString m_quantityText;
    QColor m_statusColor;
    double m_severity = 0;
    QColor m_barColor;
    QString m_deltaText;
    QString m_thresholdText;
};

} // namespace quelmar
