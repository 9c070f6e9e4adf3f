#pragma once

#include "cups_queue.h"
#include "dialog_host.h"
#include "print_choice.h"

#include "platform/print_service.h"

#include <memory>
#include <optional>

class QPrinter;

namespace quelmar {

/**
 * @brief Prints through the system print dialog (Qt Print Support), handing the document's
 * PDF on as it is wherever it can, off the UI thread:
 * - to a file: the PDF's own bytes (all pages) are written;
 * - to a printer, given a CUPS queue: the PDF is submitted with the dialog's printer, copies,
 *   pages, sides and paper;
 * - otherwise (some pages to a file, a printer without CUPS) each chosen page is rendered
 *   (Qt PDF) onto the printer, fitted to the paper.
 * The dialog is modal to the program's window.
 */
class QtPrintService : public PrintService
{
public:
    /** Without a queue, printers are printed to by rendering pages. */
    explicit QtPrintService(std::shared_ptr<CupsQueue> queue = nullptr, DialogHost host = {});

    QCoro::Task<bool> layoutPdf(PdfSource source, QString jobName, QPageSize pageSize) override;

protected:
    /** Shows the print dialog for printer: what the user chose, or none when cancelled. */
    virtual QCoro::Task<std::optional<PrintChoice>> askPrinter(QPrinter &printer);

private:
    std::shared_ptr<CupsQueue> m_queue;
    DialogHost m_host;
};

} // namespace quelmar
