#pragma once

#include "models/api_stock_balance_summary_model.h"
#include "pdf/count_sheet_document.h"

#include <QByteArray>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <vector>

namespace quelmar {

class HttpCancelToken;

/**
 * @brief Downloads the pictures of a count sheet: 8 at a time over a client of its own
 * (connect 10 s, receive 20 s), once per item code, worked from the end of the list; each picture
 * is shrunk to 96 pixels on its longer side as JPEG off the UI thread.
 *
 * A failed picture leaves its item without one and still counts. The cancel token aborts the
 * downloads in flight, so a cancel ends the fetch at once.
 */
class CountSheetPictureFetcher
{
public:
    /** Progress as (done, total); first (0, total), then once per row. Not called without pictures. */
    using Progress = std::function<void(int done, int total)>;

    static constexpr int workerCount = 8;
    static constexpr int connectTimeoutMs = 10'000;
    static constexpr int receiveTimeoutMs = 20'000;
    static constexpr int shrunkSide = 96;
    /** A picture longer than this is not a thumbnail: it fails (unread) instead of filling memory 8 at a time. */
    static constexpr qint64 maxPictureBytes = 20LL * 1024 * 1024;

    struct Request {
        QString baseUrl;
        QString apiKey;
        QString email;
        std::vector<ApiStockBalanceSummaryModel> rows;
        Progress progress;
        QPointer<HttpCancelToken> cancel;
    };

    /** The pictures by item code; whatever was fetched when cancelled (the caller checks the token). */
    static QCoro::Task<CountSheetPictures> fetch(Request request);

    /** The picture shrunk to 96 pixels on its longer side (a square by its height) as JPEG 75;
     *  the bytes unchanged when they are not a picture. */
    static QByteArray shrink(const QByteArray &bytes);
};

} // namespace quelmar
