/*
 * Sends one PDF job to a CUPS destination through libcups. It looks up the named destination,
 * merges the destination's saved options under the job's own, creates a job, streams the PDF in
 * chunks and finishes the document. A failing step returns a text built from libcups's last error
 * and cancels the job once it exists; an empty text means the job was queued.
 */
#include "libcups_queue.h"

#include <cups/cups.h>

#include <algorithm>
#include <memory>

namespace quelmar {

namespace {

QString lastError(const char *what)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromUtf8(cupsLastErrorString()));
}

struct DestinationFree {
    // cupsGetNamedDest returns a single entry, so it is freed as a list of one.
    void operator()(cups_dest_t *dest) const { cupsFreeDests(1, dest); }
};

/** The job's options, then the destination's saved ones (its instance's too) that the job leaves open. */
class Options
{
public:
    Options(const CupsJob &job, const cups_dest_t &dest)
    {
        // cupsAddOption replaces a name already present, so an option repeated in job.options ends
        // with its last value.
        for (const auto &[name, value] : job.options)
            m_count = cupsAddOption(name.constData(), value.constData(), m_count, &m_options);
        for (int i = 0; i < dest.num_options; ++i) {
            const cups_option_t &saved = dest.options[i];
            // For example, a job with copies=2 and saved options copies=1 and media=A4 sends
            // copies=2 and media=A4.
            if (!cupsGetOption(saved.name, m_count, m_options))
                m_count = cupsAddOption(saved.name, saved.value, m_count, &m_options);
        }
    }
    ~Options() { cupsFreeOptions(m_count, m_options); }
    // Copying is deleted because the destructor frees the option array, and two copies would free
    // it twice.
    Options(const Options &) = delete;
    Options &operator=(const Options &) = delete;

    int count() const { return m_count; }
    cups_option_t *list() const { return m_options; }

private:
    int m_count = 0;
    cups_option_t *m_options = nullptr;
};

constexpr qsizetype chunkSize = 64 * 1024;

QString submitTo(const CupsJob &job)
{
    const QByteArray name = job.printer.toUtf8();
    const QByteArray instance = job.instance.toUtf8();
    const QByteArray title = job.title.toUtf8();
    std::unique_ptr<cups_dest_t, DestinationFree> dest(
        cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), instance.isEmpty() ? nullptr : instance.constData()));
    if (!dest)
        return lastError("the printer cannot be found");
    const Options options(job, *dest);

    const int jobId = cupsCreateJob(CUPS_HTTP_DEFAULT, dest->name, title.constData(), options.count(), options.list());
    if (jobId <= 0)
        return lastError("the printer took no job");
    // The final 1 marks this as the job's last document.
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, dest->name, jobId, title.constData(), CUPS_FORMAT_PDF, 1)
        != HTTP_STATUS_CONTINUE) {
        const QString error = lastError("the document could not be sent");
        cupsCancelJob2(CUPS_HTTP_DEFAULT, dest->name, jobId, 0);
        return error;
    }
    for (qsizetype offset = 0; offset < job.pdf.size(); offset += chunkSize) {
        // A 150000-byte PDF goes out as 65536, 65536 and 18928 bytes; an empty PDF sends no data
        // at all.
        const size_t length = size_t(std::min(chunkSize, job.pdf.size() - offset));
        if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, job.pdf.constData() + offset, length) != HTTP_STATUS_CONTINUE) {
            const QString error = lastError("the document could not be sent");
            // The open document request is finished before the job is cancelled.
            cupsFinishDocument(CUPS_HTTP_DEFAULT, dest->name);
            cupsCancelJob2(CUPS_HTTP_DEFAULT, dest->name, jobId, 0);
            return error;
        }
    }
    // Status codes above the last successful IPP status are errors.
    if (cupsFinishDocument(CUPS_HTTP_DEFAULT, dest->name) > IPP_STATUS_OK_EVENTS_COMPLETE)
        return lastError("the printer refused the document");
    return QString();
}

} // namespace

QString LibCupsQueue::submit(const CupsJob &job)
{
    const QString error = submitTo(job);
    // libcups keeps its server and connection per thread, and jobs run on pooled threads: each job
    // starts from the current settings and leaves no connection open behind it.
    cupsSetServer(nullptr);
    return error;
}

} // namespace quelmar
