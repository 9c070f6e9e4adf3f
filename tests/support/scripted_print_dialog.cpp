#include "scripted_print_dialog.h"

namespace quelmar {

QCoro::Task<std::optional<PrintChoice>> ScriptedPrintDialog::askPrinter(QPrinter &printer)
{
    docNameSeen = printer.docName();
    paperOffered = printer.pageLayout().pageSize();
    if (!accept)
        co_return std::nullopt;
    // What the real dialog sets on the printer when the user prints.
    if (paper)
        printer.setPageSize(*paper);
    printer.setCopyCount(copies);
    printer.setCollateCopies(collate);
    if (!pages.isEmpty()) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setPageRanges(pages);
    }
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printerName.isEmpty() ? fileName : QString());
    PrintChoice choice = PrintChoice::of(printer);
    if (!printerName.isEmpty()) {
        // QPrinter takes only the names of printers this machine has, and a PDF printer keeps no
        // sides: the choice carries them as the dialog's printer would.
        choice.output = PrintChoice::Output::printer;
        choice.printerName = printerName;
        choice.duplex = duplex;
    }
    co_return choice;
}

} // namespace quelmar
