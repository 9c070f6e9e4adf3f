/*
 * Each call adds a job, and the PDF is built from `source` only when printing is chosen and `fail`
 * is not set.
 */
#include "scripted_print_service.h"

#include "platform/platform_exception.h"

namespace quelmar {

QCoro::Task<bool> ScriptedPrintService::layoutPdf(PdfSource source, QString jobName, QPageSize pageSize)
{
    Job job;
    job.jobName = jobName;
    job.pageSize = pageSize;
    if (print && !fail) {
        job.pdf = source(pageSize);
        job.printed = true;
    }
    // The job is stored before the throw, so a failing call still shows up in `jobs` with printed
    // false and no bytes.
    jobs.push_back(job);
    if (fail)
        throw PlatformException(QStringLiteral("print_failed"), QStringLiteral("the printer failed"));
    const bool printed = job.printed;
    co_return printed;
}

} // namespace quelmar
