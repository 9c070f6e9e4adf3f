/*
 * Builds a CUPS job from a print dialog's choice. The printer name is split into queue and
 * instance, and the PDF bytes are moved in. Options are added as name-value pairs: copies and
 * collation, page ranges, sides, and a named paper size.
 */
#include "cups_queue.h"

namespace quelmar {

namespace {

// Maps Qt's duplex mode to the "sides" option. DuplexNone, and any value not listed, falls through
// to "one-sided".
QByteArray sidesOf(QPrinter::DuplexMode duplex)
{
    switch (duplex) {
    case QPrinter::DuplexNone:
        break;
    case QPrinter::DuplexAuto: // the sheet is portrait: bound on its long edge
    case QPrinter::DuplexLongSide:
        return QByteArrayLiteral("two-sided-long-edge");
    case QPrinter::DuplexShortSide:
        return QByteArrayLiteral("two-sided-short-edge");
    }
    return QByteArrayLiteral("one-sided");
}

} // namespace

CupsJob CupsJob::of(const PrintChoice &choice, const QString &title, QByteArray pdf, bool everyPage)
{
    CupsJob job;
    // "Office/draft" gives printer "Office" and instance "draft". Without a slash, indexOf returns
    // -1, left(-1) keeps the whole name, and the instance stays empty.
    const qsizetype slash = choice.printerName.indexOf(u'/');
    job.printer = choice.printerName.left(slash);
    job.instance = slash < 0 ? QString() : choice.printerName.mid(slash + 1);
    job.title = title;
    job.pdf = std::move(pdf);
    // One copy needs no options. For more, collate picks collated or uncollated copy handling.
    if (choice.copies > 1) {
        job.options.append({"copies", QByteArray::number(choice.copies)});
        job.options.append({"multiple-document-handling", choice.collate
                                                              ? QByteArrayLiteral("separate-documents-collated-copies")
                                                              : QByteArrayLiteral("separate-documents-uncollated-copies")});
    }
    // Page ranges are sent only when the job is not forced to every page and the dialog named
    // some.
    if (!everyPage && !choice.pages.isEmpty())
        job.options.append({"page-ranges", choice.pages.toString().toLatin1()});
    // "sides" is always sent, so one-sided printing is stated explicitly.
    job.options.append({"sides", sidesOf(choice.duplex)});
    // The server fits the document to the paper chosen in the dialog.
    if (choice.paper.isValid() && choice.paper.id() != QPageSize::Custom)
        job.options.append({"media", choice.paper.key().toLatin1()});
    return job;
}

} // namespace quelmar
