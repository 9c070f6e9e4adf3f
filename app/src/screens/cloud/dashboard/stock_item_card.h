#pragma once

#include "stock_limit_item.h"

#include <QRectF>

namespace quelmar {

/**
 * @brief One item of the narrow stock list: name, code and limit on the left, quantity over the
 * status on the right, the level line under both, on a light grey card. A long name or code is
 * cut; the limit, the quantity and the status keep their place.
 */
class StockItemCard : public StockLimitItem
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString cardName READ cardName WRITE setCardName NOTIFY contentChanged REQUIRED)
    Q_PROPERTY(QString statusWord READ statusWord WRITE setStatusWord NOTIFY contentChanged REQUIRED)

public:
    /** Where each part lies, in the card's own coordinates; a text's box is the room it is cut to. */
    struct Parts {
        QRectF name;
        QRectF code;
        QRectF threshold;
        QRectF quantity;
        QRectF badge;
        QRectF level;
    };

    explicit StockItemCard(QQuickItem *parent = nullptr);

    const QString &cardName() const { return m_cardName; }
    void setCardName(const QString &value) { set(m_cardName, value); }
    const QString &statusWord() const { return m_statusWord; }
    void setStatusWord(const QString &value) { set(m_statusWord, value); }

    Parts parts() const;

protected:
    void paint(QPainter *painter) override;

private:
    QString thresholdLine() const { return QStringLiteral("  ") + thresholdText(); }

    QString m_cardName;
    QString m_statusWord;
};

} // namespace quelmar
