#pragma once

#include "models/api_stock_balance_summary_model.h"
#include "pdf/count_sheet_pictures.h"

#include <QByteArray>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>
#include <vector>

namespace quelmar {

class AppContext;
class HttpCancelToken;

/** @brief The user cancelled the count sheet; carries no message. */
class PdfExportCancelled : public std::exception
{
public:
    const char *what() const noexcept override { return "count sheet cancelled"; }
};

/**
 * @brief The printed stock count sheet: pictures fetched when wanted, the PDF built off the UI
 * thread, then handed to the print service as "stock-count.pdf" on A4.
 */
class StockPdfExport
{
public:
    static inline const QString jobName = QStringLiteral("stock-count.pdf");

    struct Request {
        QString apiKey;
        QString email;
        /** The cloud endpoint the picture addresses start from. */
        QString baseUrl;
        /** Cancels the sheet; also aborts the picture downloads in flight. */
        QPointer<HttpCancelToken> cancel;
        std::vector<ApiStockBalanceSummaryModel> rows;
        CountSheetPictureFetcher::Progress progress;
        /** Runs when the document starts being built; from then on a cancel has no effect. */
        std::function<void()> building;
        QString warehouseLabel;
        bool withPictures = false;
    };

    /**
     * @brief The sheet's PDF bytes. Fails with PdfExportCancelled when cancelled before the
     * document is built (checked after the fonts, by the picture workers, after the fetch),
     * and with the failure of the fonts or of building the document otherwise.
     */
    static QCoro::Task<QByteArray> buildCountSheet(Request request);

    /** Opens the system print dialog for the PDF; true when it was printed. PlatformException on failure. */
    static QCoro::Task<bool> printDocument(AppContext &context, QByteArray pdf);
};

} // namespace quelmar
