#pragma once

#include <QString>

#include <optional>

namespace quelmar {

class ApiService;
struct ApiStockBalanceSummaryModel;

/** @brief The inputs of a cloud item picture address, by name. */
struct ItemImageRequest {
    QString apiKey;
    QString email;
    bool hasImage = false;
    std::optional<QString> imageDate;
    std::optional<QString> itemCode;
};

/**
 * @brief The address of an item's picture on the cloud API: the endpoint + "getItemImage" with
 * "email", "apiKey", "itemCode" and, when there is a picture date, "v", form-encoded in that
 * order. None without a picture, an item code, an e-mail, an API key or an endpoint.
 *
 * The peer needs the two credentials in the query; the image cache masks them (see
 * NetworkImageCache::withoutSecrets), so they reach no index, file name or log.
 */
std::optional<QString> itemImageUrl(const QString &baseUrl, const ItemImageRequest &request);

/** The picture address of a stock balance row. */
std::optional<QString> itemImageUrlOf(const QString &baseUrl, const QString &apiKey, const QString &email,
                                      const ApiStockBalanceSummaryModel &row);
/** The picture address of a stock balance row, with the endpoint and the sign-in the cloud client holds. */
std::optional<QString> itemImageUrlOf(const ApiService &api, const ApiStockBalanceSummaryModel &row);

} // namespace quelmar
