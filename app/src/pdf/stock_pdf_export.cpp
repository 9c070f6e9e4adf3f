/*
 * Builds the count sheet's PDF as a coroutine. It checks the fonts, fetches pictures when asked
 * for, then builds the document on a QtConcurrent thread. The cancel token is checked before and
 * after the fetch, but not once building starts. printDocument hands the finished bytes to the
 * registry's PrintService as an A4 job.
 */
#include "stock_pdf_export.h"

#include "app/app_context.h"
#include "pdf/count_sheet_document.h"
#include "network/http_client.h"
#include "platform/plugin_registry.h"
#include "platform/print_service.h"

#include <QDateTime>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

#include <stdexcept>

namespace quelmar {

namespace {

// A token that has been destroyed leaves the QPointer null and reads as not cancelled.
bool isCancelled(const QPointer<HttpCancelToken> &cancel)
{
    return cancel && cancel->isCancelled();
}

// Lambdas are made outside the coroutines: GCC 12 mishandles captures inside a coroutine.
QFuture<QByteArray> buildInBackground(std::vector<ApiStockBalanceSummaryModel> rows, CountSheetPictures pictures,
                                      QString label, bool withPictures)
{
    // The time stamp is taken on the calling thread before the background job starts.
    const QDateTime stamp = QDateTime::currentDateTime();
    // Everything is moved into the lambda, so the worker thread owns its own rows, pictures and
    // label.
    return QtConcurrent::run([rows = std::move(rows), pictures = std::move(pictures), label = std::move(label),
                              withPictures, stamp] {
        return CountSheetDocument::build(rows, pictures, label, withPictures, stamp);
    });
}

// The returned source gives back the same bytes whatever page size it is asked for.
PrintService::PdfSource sourceOf(QByteArray pdf)
{
    // The dialog's page size is not used: the sheet stays A4.
    return [pdf = std::move(pdf)](const QPageSize &) { return pdf; };
}

} // namespace

QCoro::Task<QByteArray> StockPdfExport::buildCountSheet(Request request)
{
    // The fonts come with the application; none is downloaded.
    if (!CountSheetDocument::ensureFonts())
        throw std::runtime_error("the Prompt fonts of the count sheet cannot be read");
    if (isCancelled(request.cancel))
        throw PdfExportCancelled();
    CountSheetPictures pictures;
    if (request.withPictures) {
        CountSheetPictureFetcher::Request fetching;
        fetching.baseUrl = request.baseUrl;
        fetching.apiKey = request.apiKey;
        fetching.email = request.email;
        fetching.rows = request.rows;
        fetching.progress = request.progress;
        fetching.cancel = request.cancel;
        // The rows are copied here because the original rows are moved into the build later.
        pictures = co_await CountSheetPictureFetcher::fetch(std::move(fetching));
    }
    if (isCancelled(request.cancel))
        throw PdfExportCancelled();
    // This runs just before the background build is started; no cancel check follows it.
    if (request.building)
        request.building();
    QFuture<QByteArray> building =
        buildInBackground(std::move(request.rows), std::move(pictures), request.warehouseLabel, request.withPictures);
    QByteArray pdf = co_await building;
    // An empty result from build is taken as failure.
    if (pdf.isEmpty())
        throw std::runtime_error("the count sheet could not be written");
    co_return pdf;
}

QCoro::Task<bool> StockPdfExport::printDocument(AppContext &context, QByteArray pdf)
{
    PrintService &printer = context.registry().service<PrintService>();
    return printer.layoutPdf(sourceOf(std::move(pdf)), jobName, QPageSize(QPageSize::A4));
}

} // namespace quelmar
