/*
 * Text helpers for the screens, covering group names, error texts and a date read once per run.
 * ModuleQml forwards the views' calls to them.
 */
#include "module.h"

#include <QDate>
#include <QVariant>

namespace quelmar {

QString Module::cleanGroupName(const std::optional<QString> &text)
{
    const QString trimmed = text.value_or(QString()).trimmed();
    // Any character other than a bracket or a blank keeps the whole trimmed text. "( )" gives "",
    // while "(A)" stays "(A)".
    for (const QChar c : trimmed) {
        if (c != u'(' && c != u')' && !c.isSpace())
            return trimmed;
    }
    return {};
}

QString Module::ExtractErrorMessage(const QString &text)
{
    if (text.isEmpty())
        return {};
    QString message = text;
    const qsizetype at = message.indexOf(QLatin1String("Exception:"));
    // Only the first occurrence goes: "Exception: Exception: x" gives "Exception: x".
    if (at >= 0)
        message.remove(at, qsizetype(sizeof("Exception:") - 1));
    return message.trimmed();
}

QString kCurrentDateString()
{
    static const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    return today;
}

QString ModuleQml::cleanGroupName(const QVariant &text) const
{
    if (text.isNull() || !text.isValid())
        return Module::cleanGroupName(std::nullopt);
    return Module::cleanGroupName(text.toString());
}

} // namespace quelmar
