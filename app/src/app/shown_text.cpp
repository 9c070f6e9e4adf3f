#include "shown_text.h"

#include <QVariantList>
#include <QVariantMap>

namespace quelmar {

QString ShownText::of(const QString &text)
{
    if (text.size() <= maxLength)
        return text;
    qsizetype kept = maxLength - 1;
    if (text.at(kept - 1).isHighSurrogate())
        --kept;
    return text.left(kept) + u'…';
}

std::optional<QString> ShownText::of(const std::optional<QString> &text)
{
    return text ? std::optional<QString>(of(*text)) : std::nullopt;
}

QVariant ShownText::of(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QString: {
        const QString &text = *static_cast<const QString *>(value.constData());
        return text.size() <= maxLength ? value : QVariant(of(text));
    }
    case QMetaType::QVariantList: {
        QVariantList list = value.toList();
        for (QVariant &element : list)
            element = of(element);
        return list;
    }
    case QMetaType::QVariantMap: {
        QVariantMap map = value.toMap();
        for (QVariant &element : map)
            element = of(element);
        return map;
    }
    default:
        return value;
    }
}

} // namespace quelmar
