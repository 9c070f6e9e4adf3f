#include "typed_figure.h"

#include <QRegularExpression>

#include <cmath>

namespace quelmar {

std::optional<double> TypedFigure::read(const QString &text, Commas commas)
{
    // ASCII digits only, Thai ones made ASCII first. The whole part is plain digits or 1 to 3
    // digits then groups of ",ddd".
    static const QRegularExpression figurePattern(
        QStringLiteral("^[+-]?(?:(?:[0-9]{1,3}(?:,[0-9]{3})+|[0-9]+)(?:\\.[0-9]*)?|\\.[0-9]+)$"));
    QString figure = text.trimmed();
    for (QChar &c : figure) {
        if (c.unicode() >= 0x0E50 && c.unicode() <= 0x0E59)
            c = QChar(u'0' + (c.unicode() - 0x0E50));
    }
    if ((commas == Commas::refused && figure.contains(u',')) || !figurePattern.match(figure).hasMatch())
        return std::nullopt;
    figure.remove(u',');
    bool ok = false;
    const double value = figure.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace quelmar
