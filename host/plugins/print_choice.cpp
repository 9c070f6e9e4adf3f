#include "print_choice.h"

namespace quelmar {

PrintChoice PrintChoice::of(const QPrinter &printer)
{
    PrintChoice choice;
    // The print dialog names an output file only for "print to file".
    choice.fileName = printer.outputFileName();
    choice.output = choice.fileName.isEmpty() ? Output::printer : Output::file;
    choice.printerName = printer.printerName();
    choice.copies = std::max(1, printer.copyCount());
    choice.collate = printer.collateCopies();
    if (printer.printRange() == QPrinter::PageRange)
        choice.pages = printer.pageRanges();
    choice.duplex = printer.duplex();
    choice.paper = printer.pageLayout().pageSize();
    return choice;
}

} // namespace quelmar
