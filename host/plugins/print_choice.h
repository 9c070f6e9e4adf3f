#pragma once

#include <QPageRanges>
#include <QPageSize>
#include <QPrinter>
#include <QString>

namespace quelmar {

/**
 * @brief What the user chose in the print dialog, as plain values: a file or a printer, the
 * copies, the pages and the paper. Read from the QPrinter the dialog set up.
 */
struct PrintChoice {
    enum class Output { file, printer };

    Output output = Output::file;
    /** The file to write (output file). */
    QString fileName;
    /** The print queue (output printer), "queue" or "queue/instance" as the dialog lists it. */
    QString printerName;
    int copies = 1;
    bool collate = false;
    /** The chosen pages, counted from 1; empty for every page. */
    QPageRanges pages;
    QPrinter::DuplexMode duplex = QPrinter::DuplexNone;
    QPageSize paper;

    static PrintChoice of(const QPrinter &printer);
};

} // namespace quelmar
