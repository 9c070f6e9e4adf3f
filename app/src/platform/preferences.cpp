/*
 * Typed getters built on value(); an absent key, shown by an invalid QVariant, gives none.
 */
#include "preferences.h"

namespace quelmar {

QCoro::Task<std::optional<QString>> Preferences::getString(QString key)
{
    const QVariant v = co_await value(std::move(key));
    if (!v.isValid())
        co_return std::nullopt;
    co_return v.toString();
}

QCoro::Task<std::optional<bool>> Preferences::getBool(QString key)
{
    const QVariant v = co_await value(std::move(key));
    if (!v.isValid())
        co_return std::nullopt;
    if (v.typeId() == QMetaType::Bool)
        co_return v.toBool();
    // Text-backed stores give strings, so " True " or "1" reads as true after trimming and
    // lowercasing; any other text gives none.
    const QString text = v.toString().trimmed().toLower();
    if (text == u"true" || text == u"1")
        co_return true;
    if (text == u"false" || text == u"0")
        co_return false;
    co_return std::nullopt;
}

} // namespace quelmar
