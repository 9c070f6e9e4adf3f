#pragma once

#include "platform/print_service.h"

#include <memory>

class QPrinter;

namespace quelmar {

/**
 * @brief Prints through the system print dialog (Qt Print Support). The document's PDF is
 * rendered page by page (Qt PDF) onto the chosen printer off the UI thread, each page fitted
 * to the paper.
 */
class QtPrintService : public PrintService
{
public:
    QCoro::Task<bool> layoutPdf(PdfSource source, QString jobName, QPageSize pageSize) override;

    /** Renders every page of pdf onto printer; raises PlatformException "print_failed". */
    static QCoro::Task<> printPdf(std::shared_ptr<QPrinter> printer, QByteArray pdf);

protected:
    /** Shows the print dialog for printer; true when the user chose to print. */
    virtual QCoro::Task<bool> askPrinter(QPrinter &printer);
};

} // namespace quelmar
