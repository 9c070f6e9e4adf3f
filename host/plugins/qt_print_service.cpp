#include "qt_print_service.h"

#include "platform/platform_exception.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfDocument>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorosignal.h>

#include <algorithm>

namespace quelmar {

namespace {

/** Pages are rasterised at the printer's resolution, but no finer than this. */
constexpr int maxRenderDpi = 300;

/** Paints every page of pdf onto printer; the error text when it failed. */
QString renderOnto(QPrinter &printer, QByteArray pdf)
{
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    if (document.status() != QPdfDocument::Status::Ready || document.pageCount() < 1)
        return QStringLiteral("the document to print cannot be read");

    // The document brings its own margins: its pages map onto the whole paper.
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer))
        return QStringLiteral("the printer cannot be opened");
    const QRectF paper = printer.pageRect(QPrinter::DevicePixel);
    const double dpi = std::min(printer.resolution(), maxRenderDpi);
    for (int page = 0; page < document.pageCount(); ++page) {
        if (page > 0 && !printer.newPage()) {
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

/** Kept out of the coroutine (GCC 12): the printer lives as long as the job. */
QFuture<QString> renderInBackground(std::shared_ptr<QPrinter> printer, QByteArray pdf)
{
    return QtConcurrent::run([printer = std::move(printer), pdf = std::move(pdf)] { return renderOnto(*printer, pdf); });
}

} // namespace

QCoro::Task<bool> QtPrintService::layoutPdf(PdfSource source, QString jobName, QPageSize pageSize)
{
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(jobName);
    printer->setPageSize(pageSize);
    const bool chosen = co_await askPrinter(*printer);
    if (!chosen)
        co_return false;
    // The document is built for the paper chosen in the dialog.
    const QPageSize chosenSize = printer->pageLayout().pageSize();
    QByteArray pdf = source(chosenSize);
    co_await printPdf(printer, std::move(pdf));
    co_return true;
}

QCoro::Task<> QtPrintService::printPdf(std::shared_ptr<QPrinter> printer, QByteArray pdf)
{
    QFuture<QString> rendering = renderInBackground(std::move(printer), std::move(pdf));
    const QString error = co_await rendering;
    if (!error.isEmpty())
        throw PlatformException(QStringLiteral("print_failed"), error);
}

QCoro::Task<bool> QtPrintService::askPrinter(QPrinter &printer)
{
    QPointer<QPrintDialog> dialog = new QPrintDialog(&printer);
    // The page count is known only once the document is built, after the dialog.
    dialog->setOption(QAbstractPrintDialog::PrintPageRange, false);
    // Non-blocking: the event loop keeps running while the dialog is open.
    dialog->open();
    const int result = co_await qCoro(dialog.data(), &QDialog::finished);
    if (dialog)
        dialog->deleteLater();
    co_return result == QDialog::Accepted;
}

} // namespace quelmar
