#include "scripted_print_dialog.h"

namespace quelmar {

QCoro::Task<std::optional<PrintChoice>> ScriptedPrintDialog::askPrinter(QPrinter &printer)
{
    docNameSeen = printer.docName();
    paperOffered = printer.pageLayout().pageSize();
    if (!accept)
        co_return std::nullopt;
    // What the real dialog sets on the printer when the user prints: the destination first, then
    // what that destination offers (its papers, its sides).
    if (printerName.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(fileName);
    } else {
        printer.setOutputFileName(QString());
        printer.setPrinterName(printerName);
    }
    if (paper)
        printer.setPageSize(*paper);
    printer.setDuplex(duplex);
    printer.setCopyCount(copies);
    printer.setCollateCopies(collate);
    if (!pages.isEmpty()) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setPageRanges(pages);
    }
    co_return PrintChoice::of(printer);
}

} // namespace quelmar
