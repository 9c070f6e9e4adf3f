#include "qt_print_service.h"

#include "whole_file.h"

#include "platform/platform_exception.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfDocument>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

#include <algorithm>

namespace quelmar {

namespace {

/** Pages are rasterised at the printer's resolution, but no finer than this. */
constexpr int maxRenderDpi = 300;

/** Everything one print job needs, copied for the worker thread. */
struct PrintJob {
    PrintChoice choice;
    QString title;
    QByteArray pdf;
    /** As the dialog set it up; drawn on only where pages are rendered. */
    std::shared_ptr<QPrinter> printer;
    std::shared_ptr<CupsQueue> queue;
};

/** The chosen pages the document has, counted from 0 in order; every page when none were chosen. */
QList<int> chosenPages(const QPageRanges &chosen, int pageCount)
{
    QList<int> pages;
    for (int page = 0; page < pageCount; ++page) {
        if (chosen.isEmpty() || chosen.contains(page + 1))
            pages.append(page);
    }
    return pages;
}

/** Paints the given pages of document onto printer; the error text when it failed. */
QString renderOnto(QPrinter &printer, QPdfDocument &document, const QList<int> &pages)
{
    // The document brings its own margins: its pages map onto the whole paper.
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer))
        return QStringLiteral("the printer cannot be opened");
    const QRectF paper = printer.pageRect(QPrinter::DevicePixel);
    const double dpi = std::min(printer.resolution(), maxRenderDpi);
    for (qsizetype i = 0; i < pages.size(); ++i) {
        const int page = pages[i];
        if (i > 0 && !printer.newPage()) {
            painter.end();
            return QStringLiteral("the printer took no further page");
        }
        const QSizeF points = document.pagePointSize(page);
        const QSizeF target = points.scaled(paper.size(), Qt::KeepAspectRatio);
        const QSize pixels = (points * dpi / 72.0).toSize();
        const QImage image = document.render(page, pixels);
        if (image.isNull()) {
            painter.end();
            return QStringLiteral("page %1 cannot be rendered").arg(page + 1);
        }
        const QPointF corner = paper.topLeft()
                               + QPointF((paper.width() - target.width()) / 2, (paper.height() - target.height()) / 2);
        painter.drawImage(QRectF(corner, target), image);
    }
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        return QStringLiteral("the printer failed");
    return QString();
}

/** Reads the document, then hands it on as it is where it can; the error text when it failed. */
QString carryOut(const PrintJob &job)
{
    QByteArray bytes = job.pdf;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    if (document.status() != QPdfDocument::Status::Ready || document.pageCount() < 1)
        return QStringLiteral("the document to print cannot be read");
    const QList<int> pages = chosenPages(job.choice.pages, document.pageCount());
    if (pages.isEmpty())
        return QStringLiteral("the chosen pages are not in the document (%1 pages)").arg(document.pageCount());
    const bool everyPage = pages.size() == document.pageCount();

    if (job.choice.output == PrintChoice::Output::file && everyPage)
        return writeWholeFile(job.choice.fileName, job.pdf);
    if (job.choice.output == PrintChoice::Output::printer && job.queue)
        return job.queue->submit(CupsJob::of(job.choice, job.title, job.pdf, everyPage));
    return renderOnto(*job.printer, document, pages);
}

/** Kept out of the coroutine (GCC 12). */
QFuture<QString> carryOutInBackground(PrintJob job)
{
    return QtConcurrent::run([job = std::move(job)] { return carryOut(job); });
}

} // namespace

QtPrintService::QtPrintService(std::shared_ptr<CupsQueue> queue, DialogHost host)
    : m_queue(std::move(queue))
    , m_host(std::move(host))
{
}

QCoro::Task<bool> QtPrintService::layoutPdf(PdfSource source, QString jobName, QPageSize pageSize)
{
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(jobName);
    printer->setPageSize(pageSize);
    const std::optional<PrintChoice> choice = co_await askPrinter(*printer);
    if (!choice)
        co_return false;
    PrintJob job;
    job.choice = *choice;
    job.title = jobName;
    // The document is built for the paper chosen in the dialog.
    job.pdf = source(choice->paper);
    job.printer = std::move(printer);
    job.queue = m_queue;
    QFuture<QString> printing = carryOutInBackground(std::move(job));
    const QString error = co_await printing;
    if (!error.isEmpty())
        throw PlatformException(QStringLiteral("print_failed"), error);
    co_return true;
}

QCoro::Task<std::optional<PrintChoice>> QtPrintService::askPrinter(QPrinter &printer)
{
    QPointer<QPrintDialog> dialog = new QPrintDialog(&printer);
    // The page count is known only once the document is built: the chosen pages are checked then.
    dialog->setOption(QAbstractPrintDialog::PrintPageRange, true);
    // Non-blocking: the event loop keeps running while the dialog is open.
    const int result = co_await m_host.run(dialog);
    if (dialog)
        dialog->deleteLater();
    if (result != QDialog::Accepted)
        co_return std::nullopt;
    co_return PrintChoice::of(printer);
}

} // namespace quelmar
