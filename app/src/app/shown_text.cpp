/*
 * Cuts over-long texts for views and passes every other value through untouched.
 */
#include "shown_text.h"

namespace quelmar {

QString ShownText::of(const QString &text)
{
    if (text.size() <= maxLength)
        return text;
    qsizetype kept = maxLength - 1;
    // With maxLength 4000, kept is 3999; if unit 3998 opens a surrogate pair, keeping it would
    // lose its partner, so the result is 3998 units plus "…".
    if (text.at(kept - 1).isHighSurrogate())
        --kept;
    return text.left(kept) + u'…';
}

QVariant ShownText::of(const QVariant &value)
{
    if (value.typeId() != QMetaType::QString)
        return value;
    const QString text = value.toString(); // shares the value's text
    return text.size() <= maxLength ? value : QVariant(of(text));
}

} // namespace quelmar
