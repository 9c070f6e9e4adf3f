#pragma once

#include <QColor>
#include <QObject>
#include <QString>

#include <optional>

namespace quelmar {

/** @brief The colour-and-label verdict shown next to an on-hand quantity. */
class StockHealth
{
    Q_GADGET
    Q_PROPERTY(QColor color READ color CONSTANT)
    Q_PROPERTY(QString label READ labelText CONSTANT)
    Q_PROPERTY(bool hasLabel READ hasLabel CONSTANT)

public:
    static const StockHealth negative;
    static const StockHealth empty;
    static const StockHealth low;
    static const StockHealth healthy;

    /** The verdict for an on-hand quantity against a minimum (0 where there is none). */
    static const StockHealth &of(double onHand, double minimum);

    QColor color() const { return QColor::fromRgba(m_color); }
    QRgb rgba() const { return m_color; }
    const std::optional<QString> &label() const { return m_label; }
    QString labelText() const { return m_label.value_or(QString()); }
    bool hasLabel() const { return m_label.has_value(); }

    bool operator==(const StockHealth &other) const { return m_color == other.m_color && m_label == other.m_label; }

private:
    StockHealth(QRgb color, std::optional<QString> label)
        : m_color(color), m_label(std::move(label))
    {
    }

    QRgb m_color;
    std::optional<QString> m_label;
};

/** @brief The state of a row of the minimum/maximum table. */
enum class StockStatus { normal, low, over };

/** "StockStatus.normal", "StockStatus.low", "StockStatus.over". */
QString toString(StockStatus status);

} // namespace quelmar
