#pragma once

#include "platform/print_service.h"

#include <vector>

namespace quelmar {

/**
 * @brief A print service whose dialog the test answers: print or cancel, or fail. Keeps every
 * job it was asked for, with the PDF bytes when it printed.
 */
class ScriptedPrintService : public PrintService
{
public:
    struct Job {
        QString jobName;
        QPageSize pageSize;
        /** The document's bytes; empty when the dialog was cancelled. */
        QByteArray pdf;
        bool printed = false;
    };

    QCoro::Task<bool> layoutPdf(PdfSource source, QString jobName, QPageSize pageSize) override;

    /** The dialog's answer: true prints, false cancels. */
    bool print = true;
    /** Every call raises PlatformException "print_failed" once the dialog is answered. */
    bool fail = false;
    std::vector<Job> jobs;
};

} // namespace quelmar
