/*
 * Downloads the pictures of a count sheet's rows and shrinks each to a small JPEG. fetch gathers
 * the rows that have a picture and an item code into one FetchJob, gives it an HttpClient of its
 * own, and starts workerCount worker coroutines that all draw from the job's pending list until it
 * is empty. The workers share the job's pending list, started set, picture map and counters, and
 * hand control to each other only where they co_await. Each downloaded body is shrunk on the
 * thread pool and stored under its item code.
 */
#include "count_sheet_pictures.h"

#include "pictures/item_image_url.h"
#include "network/http_client.h"

#include <QBuffer>
#include <QImage>
#include <QSet>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotimer.h>

#include <memory>

namespace quelmar {

namespace {

// Held through a shared_ptr by fetch and by every worker; pending points into request.rows, so
// those pointers stay valid as long as the job does.
struct FetchJob {
    CountSheetPictureFetcher::Request request;
    std::vector<const ApiStockBalanceSummaryModel *> pending;
    // Item codes already taken up, so a code shared by several rows is downloaded once; the later
    // rows are still counted as done.
    QSet<QString> started;
    CountSheetPictures pictures;
    // Counts every row taken from pending, fetched or skipped, so done reaches total when the list
    // runs out.
    int done = 0;
    int total = 0;
    std::unique_ptr<HttpClient> client;

    bool cancelled() const { return request.cancel && request.cancel->isCancelled(); }
};

// Lambdas are made outside the coroutines: GCC 12 mishandles captures inside a coroutine.
QFuture<QByteArray> shrinkInBackground(QByteArray bytes)
{
    return QtConcurrent::run([bytes = std::move(bytes)] { return CountSheetPictureFetcher::shrink(bytes); });
}

// A zero-length single-shot timer suspends the worker until the event loop turns, so progress
// updates and other events get through even during a run of rows that need no download.
QCoro::Task<> yieldToEventLoop()
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(0);
    co_await timer;
}

QCoro::Task<QByteArray> download(std::shared_ptr<FetchJob> job, QString address)
{
    HttpRequest request;
    request.method = QByteArrayLiteral("GET");
    request.path = address;
    request.cancelToken = job->request.cancel;
    HttpResponse response = co_await job->client->send(std::move(request));
    co_return response.body;
}

QCoro::Task<> worker(std::shared_ptr<FetchJob> job)
{
    while (!job->pending.empty()) {
        if (job->cancelled())
            co_return;
        const ApiStockBalanceSummaryModel *row = job->pending.back();
        job->pending.pop_back();
        const QString code = row->itemCode.value_or(QString());
        const auto address = itemImageUrlOf(job->request.baseUrl, job->request.apiKey, job->request.email, *row);
        // No address, or a code already started: no download, but the row still counts and is
        // reported below.
        if (address && !job->started.contains(code)) {
            job->started.insert(code);
            QByteArray bytes;
            try {
                bytes = co_await download(job, *address);
            } catch (const std::exception &) {
                // No picture for this item; the address is not logged, it carries the credentials.
            }
            // An empty body, from a failed or empty answer, stores nothing, so the item has no
            // picture.
            if (!bytes.isEmpty()) {
                QFuture<QByteArray> shrinking = shrinkInBackground(std::move(bytes));
                QByteArray shrunk = co_await shrinking;
                job->pictures.insert(code, std::move(shrunk));
            }
        }
        ++job->done;
        if (job->request.progress)
            job->request.progress(job->done, job->total);
        co_await yieldToEventLoop();
    }
}

} // namespace

// Example: a 400×300 image is wider than tall and becomes 96×72; a 300×300 one goes by its height
// and becomes 96×96.
QByteArray CountSheetPictureFetcher::shrink(const QByteArray &bytes)
{
    QImage image;
    if (!image.loadFromData(bytes) || image.isNull())
        return bytes;
    const QImage scaled = image.height() < image.width()
                              ? image.scaledToWidth(shrunkSide, Qt::SmoothTransformation)
                              : image.scaledToHeight(shrunkSide, Qt::SmoothTransformation);
    QByteArray out;
    QBuffer buffer(&out);
    // Converting to RGB32 drops any alpha channel before the JPEG is written; if writing fails,
    // the original bytes are returned.
    if (!buffer.open(QIODevice::WriteOnly) || !scaled.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPEG", 75))
        return bytes;
    return out;
}

QCoro::Task<CountSheetPictures> CountSheetPictureFetcher::fetch(Request request)
{
    auto job = std::make_shared<FetchJob>();
    job->request = std::move(request);
    // The rows are moved into the job before their addresses are taken, so the pointers refer to
    // the job's own copy.
    for (const ApiStockBalanceSummaryModel &row : job->request.rows) {
        if (row.hasImage && row.itemCode && !row.itemCode->isEmpty())
            job->pending.push_back(&row);
    }
    job->total = int(job->pending.size());
    // With nothing to fetch, no client is made and progress is never called.
    if (job->total == 0)
        co_return CountSheetPictures();

    HttpOptions options;
    options.contentType.clear(); // plain GETs of pictures, outside the cloud client and its headers
    options.connectTimeout = std::chrono::milliseconds(connectTimeoutMs);
    options.receiveTimeout = std::chrono::milliseconds(receiveTimeoutMs);
    options.maxAnswerBytes = maxPictureBytes;
    job->client = std::make_unique<HttpClient>(options);

    if (job->request.progress)
        job->request.progress(0, job->total);
    std::vector<QCoro::Task<>> workers;
    workers.reserve(workerCount);
    for (int i = 0; i < workerCount; ++i)
        workers.push_back(worker(job));
    // Each worker has already started when it was created, so they run side by side; this loop
    // only waits until every one has finished.
    for (auto &running : workers)
        co_await std::move(running);
    co_return std::move(job->pictures);
}

} // namespace quelmar
