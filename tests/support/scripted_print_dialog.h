#pragma once

#include "plugins/qt_print_service.h"

#include <optional>

namespace quelmar {

/**
 * @brief The host's print service with its dialog answered by the test: cancel, print to a file
 * or to a named printer, with copies, pages, sides and paper as a user would pick them, set on
 * the QPrinter as the real dialog sets them. The rest is the real service (the roads, the worker,
 * the file, the CUPS job). A printer is one the CUPS server that libcups is set up for lists.
 */
class ScriptedPrintDialog : public QtPrintService
{
public:
    using QtPrintService::QtPrintService;

    /** false: the user cancels. */
    bool accept = true;
    /** "Print to file" into this file, unless printerName is set. */
    QString fileName;
    /** The printer picked from the list ("queue" or "queue/instance"). */
    QString printerName;
    int copies = 1;
    bool collate = false;
    /** Counted from 1; empty for every page. */
    QPageRanges pages;
    QPrinter::DuplexMode duplex = QPrinter::DuplexNone;
    /** A paper other than the one offered. */
    std::optional<QPageSize> paper;

    /** What the dialog was opened with. */
    QString docNameSeen;
    QPageSize paperOffered;

protected:
    QCoro::Task<std::optional<PrintChoice>> askPrinter(QPrinter &printer) override;
};

} // namespace quelmar
