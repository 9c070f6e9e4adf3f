#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace quelmar {

class WifiApiService;

/**
 * @brief The address of an item's picture on the PC program: base address + "getItemThumbnail"
 * with "itemCode" and, when there is an image date, "v" (so a changed picture gets a new address).
 * None without a picture, without an item code or before any address is bound.
 */
std::optional<QString> wifiItemImageUrl(const WifiApiService &api, bool hasImage, const std::optional<QString> &imageDate,
                                        const std::optional<QString> &itemCode);

/** @brief HTML-form encoding of UTF-8: letters, digits and - . _ ~ stay, a blank is "+", the rest %XX. */
QByteArray formEncode(const QString &text);

} // namespace quelmar
