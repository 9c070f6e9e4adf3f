#pragma once

#include "platform/platform_service.h"

#include <QByteArray>
#include <QPageSize>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

namespace quelmar {

/**
 * @brief Prints a document through the system print dialog.
 *
 * `layoutPdf` shows the dialog for a job; when the user prints, the document's PDF bytes are
 * asked for (built on demand) and sent to the printer. Completes when the dialog is done,
 * true when the job was printed, false when the user cancelled. A failure raises
 * PlatformException.
 */
class PrintService : public PlatformService
{
public:
    static constexpr const char *serviceName = "printing";

    /** Gives the document's PDF bytes; the dialog's page size is passed for information. */
    using PdfSource = std::function<QByteArray(const QPageSize &pageSize)>;

    virtual QCoro::Task<bool> layoutPdf(PdfSource source, QString jobName, QPageSize pageSize) = 0;
};

} // namespace quelmar
