/*
 * Builds an item's thumbnail address by form-encoding the item code and the optional image date
 * into a query string, then appending it to the service's base address; formEncode does the
 * byte-level escaping for both values.
 */
#include "wifi_item_image_url.h"

#include "network/wifi/wifi_api_service.h"

namespace quelmar {

QByteArray formEncode(const QString &text)
{
    static const char hex[] = "0123456789ABCDEF";
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    out.reserve(utf8.size() * 3);
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes of multibyte UTF-8 characters are all 0x80 or above, so they never count as plain
        // and always fall through to %XX.
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9')
                           || byte == '-' || byte == '.' || byte == '_' || byte == '~';
        if (plain) {
            out += char(byte);
        } else if (byte == ' ') {
            out += '+';
        } else {
            // Example: "é" is UTF-8 C3 A9, so it becomes "%C3%A9".
            out += '%';
            out += hex[byte >> 4];
            out += hex[byte & 0xF];
        }
    }
    return out;
}

std::optional<QString> wifiItemImageUrl(const WifiApiService &api, bool hasImage, const std::optional<QString> &imageDate,
                                        const std::optional<QString> &itemCode)
{
    if (!hasImage || !itemCode || itemCode->isEmpty())
        return std::nullopt;
    if (api.baseUrl().isEmpty())
        return std::nullopt;
    QByteArray query = "itemCode=" + formEncode(*itemCode);
    if (imageDate && !imageDate->isEmpty())
        query += "&v=" + formEncode(*imageDate);
    // After encoding, the query holds only ASCII, so the Latin-1 conversion loses nothing. No
    // slash is inserted, so the base address must already end with one.
    return api.baseUrl() + QStringLiteral("getItemThumbnail?") + QString::fromLatin1(query);
}

} // namespace quelmar
