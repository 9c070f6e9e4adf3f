/*
 * Builds stock-balance CSV files and saves them through the platform FileSaver. Each row becomes
 * nine text fields in header() order: five texts, three quantities and a status worked out from
 * them. Text fields get a leading apostrophe when they could read as a formula, fields holding a
 * comma, quote or line break are quoted, and the whole text is encoded as UTF-8 behind a byte
 * order mark. The export functions build and encode on a worker thread through QtConcurrent, then
 * saveBytes returns only the saved file's name, or nullopt when the saver gives no path.
 */
#include "stock_csv_export.h"

#include "app/app_context.h"
#include "models/api_stock_balance_summary_model.h"
#include "module/safe_number_format.h"
#include "platform/file_saver.h"
#include "platform/plugin_registry.h"

#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

#include <cmath>

namespace quelmar {

namespace {

// Columns that hold numbers; every other column is text.
bool isNumberColumn(int column)
{
    // Indices 5 to 7 are on-hand, minimum and maximum in header() order. They skip formula
    // neutralising, so "-3" keeps its minus sign.
    return column >= 5 && column <= 7;
}

// Lambdas are made outside the coroutines: GCC 12 mishandles captures inside a coroutine.
QFuture<QByteArray> encodeInBackground(std::vector<StockListRow> rows)
{
    // The rows move into the lambda, so the worker owns its copy.
    return QtConcurrent::run([rows = std::move(rows)] { return StockCsvExport::encode(StockCsvExport::buildCsv(rows)); });
}

QFuture<QByteArray> encodeInBackground(std::vector<QStringList> rows)
{
    return QtConcurrent::run(
        [rows = std::move(rows)] { return StockCsvExport::encode(StockCsvExport::buildCsvFromRows(rows)); });
}

} // namespace

const QStringList &StockCsvExport::header()
{
    // A function-local static, made once on the first call; its order must match rowTexts().
    static const QStringList names = {
        QStringLiteral("รหัสสินค้า"), QStringLiteral("ชื่อสินค้า"), QStringLiteral("กลุ่มสินค้า"),
        QStringLiteral("คลัง"),       QStringLiteral("หน่วย"),     QStringLiteral("คงเหลือ"),
        QStringLiteral("Min"),        QStringLiteral("Max"),       QStringLiteral("สถานะ"),
    };
    return names;
}

QString StockCsvExport::qtyText(double value)
{
    // NaN or infinity gives an empty cell.
    if (!std::isfinite(value))
        return {};
    return DecimalPattern::format(value, QStringLiteral("0.######"));
}

// Checks run in order and the first match wins; a minimum or maximum of zero or less means no
// limit. Example: onHand 3, minimum 5, maximum 2 is reported below minimum, and the maximum is
// never checked. A NaN onHand fails every comparison and gets the last label.
QString StockCsvExport::status(double onHand, double minimum, double maximum)
{
    if (onHand < 0)
        return QStringLiteral("ติดลบ");
    if (onHand == 0)
        return QStringLiteral("หมด");
    if (minimum > 0 && onHand < minimum)
        return QStringLiteral("ใกล้หมด");
    if (maximum > 0 && onHand > maximum)
        return QStringLiteral("เกิน");
    return QStringLiteral("ปกติ");
}

// Missing texts become empty cells.
QStringList StockCsvExport::rowTexts(const StockListRow &row)
{
    return {
        row.itemCode.value_or(QString()),
        row.itemName.value_or(QString()),
        row.groupName.value_or(QString()),
        row.warehouseName.value_or(QString()),
        row.unitName.value_or(QString()),
        qtyText(row.onHand),
        qtyText(row.minimum),
        qtyText(row.maximum),
        status(row.onHand, row.minimum, row.maximum),
    };
}

// A leading '=', '+', '-', '@', tab or CR could make a spreadsheet read the cell as a formula; the
// apostrophe keeps it text. Example: "=SUM(A1)" becomes "'=SUM(A1)".
QString StockCsvExport::neutraliseFormula(const QString &text)
{
    if (text.isEmpty())
        return text;
    const QChar first = text.front();
    if (first == u'=' || first == u'+' || first == u'-' || first == u'@' || first == u'\t' || first == u'\r')
        return u'\'' + text;
    return text;
}

QString StockCsvExport::escape(const QString &field)
{
    // Only fields holding a comma, quote, CR or LF are quoted, with inner quotes doubled. Example:
    // a"b becomes "a""b".
    if (!field.contains(u',') && !field.contains(u'"') && !field.contains(u'\n') && !field.contains(u'\r'))
        return field;
    QString quoted = field;
    quoted.replace(u'"', QLatin1String("\"\""));
    return u'"' + quoted + u'"';
}

QString StockCsvExport::buildCsvFromRows(const std::vector<QStringList> &rows)
{
    QString out;
    out.reserve(qsizetype(64 + rows.size() * 96));
    auto writeLine = [&out](const QStringList &fields, bool neutralise) {
        for (int column = 0; column < fields.size(); ++column) {
            if (column > 0)
                out += u',';
            const QString &field = fields.at(column);
            // Neutralising runs before escaping, so the apostrophe ends up inside any quotes; the
            // header is never neutralised.
            out += escape(neutralise && !isNumberColumn(column) ? neutraliseFormula(field) : field);
        }
        // Every line, the header included, ends with a bare LF.
        out += u'\n';
    };
    writeLine(header(), false);
    for (const QStringList &row : rows)
        writeLine(row, true);
    return out;
}

QString StockCsvExport::buildCsv(const std::vector<StockListRow> &rows)
{
    std::vector<QStringList> texts;
    texts.reserve(rows.size());
    for (const StockListRow &row : rows)
        texts.push_back(rowTexts(row));
    return buildCsvFromRows(texts);
}

QByteArray StockCsvExport::encode(const QString &csv)
{
    // The byte order mark lets spreadsheet programs read the file as UTF-8 rather than a local
    // code page.
    return QByteArray("\xEF\xBB\xBF") + csv.toUtf8();
}

QCoro::Task<std::optional<QString>> StockCsvExport::saveBytes(AppContext &context, QByteArray bytes)
{
    FileSaver &saver = context.registry().service<FileSaver>();
    const auto path = co_await saver.saveFile(std::move(bytes), QStringLiteral("stock"), QStringLiteral("csv"),
                                              QStringLiteral("text/csv"));
    if (!path)
        co_return std::nullopt;
    // Only the file name is returned, not its folder.
    co_return QFileInfo(*path).fileName();
}

QCoro::Task<std::optional<QString>> StockCsvExport::saveCsv(AppContext &context, QString csv)
{
    // Not a coroutine: the encoding runs right away on the calling thread, unlike exportRows.
    return saveBytes(context, encode(csv));
}

QCoro::Task<std::optional<QString>> StockCsvExport::exportRows(AppContext &context, std::vector<StockListRow> rows)
{
    // Tens of thousands of rows take longer than a frame: build and encode off the UI thread.
    QFuture<QByteArray> building = encodeInBackground(std::move(rows));
    // Suspends until the worker finishes, so the event loop keeps running meanwhile.
    QByteArray bytes = co_await building;
    co_return co_await saveBytes(context, std::move(bytes));
}

QCoro::Task<std::optional<QString>> StockCsvExport::exportTextRows(AppContext &context,
                                                                   std::vector<QStringList> rows)
{
    QFuture<QByteArray> building = encodeInBackground(std::move(rows));
    QByteArray bytes = co_await building;
    co_return co_await saveBytes(context, std::move(bytes));
}

// Field order follows StockListRow; itemDescription1 becomes the item name.
StockListRow StockCsvExport::rowOf(const ApiStockBalanceSummaryModel &row)
{
    return {row.itemCode, row.itemDescription1, row.itemGroupName, row.whouseName, row.unitName,
            row.onhandQty,  row.minStock,         row.maxStock};
}

// Not a coroutine: rows is read only during this call, before anything suspends, so the caller's
// vector is not used after it returns.
QCoro::Task<std::optional<QString>> StockCsvExport::exportCloudRows(AppContext &context,
                                                                    const std::vector<ApiStockBalanceSummaryModel> &rows)
{
    std::vector<StockListRow> texts;
    texts.reserve(rows.size());
    for (const ApiStockBalanceSummaryModel &row : rows)
        texts.push_back(rowOf(row));
    return exportRows(context, std::move(texts));
}

} // namespace quelmar
