/*
 * Builds the cloud picture address of an item row from the endpoint and the sign-in. It gives
 * nothing when a needed part is missing or the joined address is not a valid URL.
 */
#include "item_image_url.h"

#include "models/api_stock_balance_summary_model.h"
#include "network/api_service.h"
#include "pictures/wifi_item_image_url.h"

#include <QUrl>

namespace quelmar {

std::optional<QString> itemImageUrl(const QString &baseUrl, const ItemImageRequest &request)
{
    if (!request.hasImage || !request.itemCode || request.itemCode->isEmpty() || request.email.isEmpty()
        || request.apiKey.isEmpty() || baseUrl.isEmpty())
        return std::nullopt;
    // The endpoint and "getItemImage" are joined with no separator added.
    QUrl address(baseUrl + QStringLiteral("getItemImage"));
    if (!address.isValid())
        return std::nullopt;
    // The query is assembled from values that are already form-encoded and set as Latin-1 text.
    // "v" is added only for a non-empty picture date, so a new date gives a different address.
    QByteArray query = "email=" + formEncode(request.email) + "&apiKey=" + formEncode(request.apiKey)
                       + "&itemCode=" + formEncode(*request.itemCode);
    if (request.imageDate && !request.imageDate->isEmpty())
        query += "&v=" + formEncode(*request.imageDate);
    address.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    return QString::fromUtf8(address.toEncoded());
}

std::optional<QString> itemImageUrlOf(const QString &baseUrl, const QString &apiKey, const QString &email,
                                      const ApiStockBalanceSummaryModel &row)
{
    // The brace order follows ItemImageRequest's fields: apiKey, email, hasImage, imageDate,
    // itemCode.
    return itemImageUrl(baseUrl, {apiKey, email, row.hasImage, row.imageDate, row.itemCode});
}

std::optional<QString> itemImageUrlOf(const ApiService &api, const ApiStockBalanceSummaryModel &row)
{
    return itemImageUrlOf(api.baseUrl(), api.apiKey(), api.email(), row);
}

} // namespace quelmar
