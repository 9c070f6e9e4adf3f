/*
 * Writes stock lists as CSV. Each row becomes nine texts, and each line is escaped field by field,
 * with formula-like text cells prefixed. The whole text is encoded to UTF-8 behind a byte-order
 * mark and handed to the platform's save service. The export entry points build and encode on a
 * QtConcurrent worker, then await the save on the calling coroutine. A cancelled save yields
 * nothing, and a completed one yields only the file name.
 */
#include "stock_csv_export.h"

#include "app/app_context.h"
#include "models/api_stock_balance_summary_model.h"
#include "text/safe_number_format.h"
#include "platform/file_saver.h"
#include "platform/plugin_registry.h"

#include <QFileInfo>
#include <QStringEncoder>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace quelmar {

namespace {

// Columns that hold numbers; every other column is text.
bool isNumberColumn(int column)
{
    // Columns 5 to 7 are the on-hand, minimum and maximum quantities placed by fieldsOf. They skip
    // formula neutralising, so a quantity of -3 is written as -3 and not prefixed.
    return column >= 5 && column <= 7;
}

// Lambdas are made outside the coroutines: GCC 12 mishandles captures inside a coroutine.
QFuture<QByteArray> encodeInBackground(std::vector<StockListRow> rows)
{
    // The rows are moved into the lambda, so the worker owns them while the coroutine waits on the
    // future.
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
    static const QStringList names = {
        QStringLiteral("รหัสสินค้า"), QStringLiteral("ชื่อสินค้า"), QStringLiteral("กลุ่มสินค้า"),
        QStringLiteral("คลัง"),       QStringLiteral("หน่วย"),     QStringLiteral("คงเหลือ"),
        QStringLiteral("Min"),        QStringLiteral("Max"),       QStringLiteral("สถานะ"),
    };
    return names;
}

namespace {

/**
 * "0.######" without the formatter for a quantity that has at most six decimals: v × 10^6 is
 * then a whole number within a sixteenth of the exact product (|v| < 10^9), so it is what the
 * formatter rounds to. Nothing for any other value, and for -0 (the formatter's own case).
 */
std::optional<QString> plainQuantity(double value)
{
    // Magnitudes of 1e9 or more, NaN (the negated comparison is true for it) and negative zero are
    // left to the formatter.
    if (!(std::fabs(value) < 1e9) || (value == 0 && std::signbit(value)))
        return std::nullopt;
    const double scaled = value * 1e6;
    // A scaled value with a fraction has more than six decimals, for example 0.0000005 gives about
    // 0.5, and falls back to the formatter.
    if (scaled != std::trunc(scaled))
        return std::nullopt;
    const qint64 micro = qint64(scaled);
    const qint64 magnitude = micro < 0 ? -micro : micro;
    QString text = QString::number(magnitude / 1000000);
    // Trailing zeros are stripped from the six-digit fraction and leading zeros restored. For
    // 1.25, micro is 1250000, the whole part is 1 and the fraction 250000 shrinks to 25 with 2
    // digits, giving "1.25". For 0.05, the fraction 50000 shrinks to 5 and is padded to "05",
    // giving "0.05".
    if (qint64 fraction = magnitude % 1000000) {
        int digits = 6;
        while (fraction % 10 == 0) {
            fraction /= 10;
            --digits;
        }
        text += u'.' + QString::number(fraction).rightJustified(digits, u'0');
    }
    // The sign goes back onto the text built from the magnitude, so -2.5 gives "-2.5".
    return micro < 0 ? u'-' + text : text;
}

} // namespace

QString StockCsvExport::qtyText(double value)
{
    // Infinities and NaN give an empty cell rather than a number text.
    if (!std::isfinite(value))
        return {};
    if (auto plain = plainQuantity(value))
        return *plain;
    return DecimalPattern::format(value, QStringLiteral("0.######"));
}

QString StockCsvExport::status(double onHand, double minimum, double maximum)
{
    // Checked in order, and the first match wins. A negative balance gets its label even when it
    // is below the minimum, and zero gets its label before the minimum is tested. A minimum or
    // maximum of zero or less turns its own test off. For example, 3 on hand with a minimum of 5
    // gives the low label.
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

std::array<QString, 9> StockCsvExport::fieldsOf(const StockListRow &row)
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

QStringList StockCsvExport::rowTexts(const StockListRow &row)
{
    const auto fields = fieldsOf(row);
    return QStringList(fields.begin(), fields.end());
}

QString StockCsvExport::neutraliseFormula(const QString &text)
{
    if (text.isEmpty())
        return text;
    const QChar first = text.front();
    // A leading apostrophe makes a spreadsheet open the cell as text. The result is still escaped
    // afterwards like any other field.
    if (first == u'=' || first == u'+' || first == u'-' || first == u'@' || first == u'\t' || first == u'\r')
        return u'\'' + text;
    return text;
}

QString StockCsvExport::escape(const QString &field)
{
    const auto special = [](QChar c) { return c == u',' || c == u'"' || c == u'\n' || c == u'\r'; };
    // Fields without a comma, quote, CR or LF are written as they are. Otherwise quotes are
    // doubled and the field is wrapped, so a"b becomes "a""b".
    if (std::none_of(field.begin(), field.end(), special))
        return field;
    QString quoted = field;
    quoted.replace(u'"', QLatin1String("\"\""));
    return u'"' + quoted + u'"';
}

void StockCsvExport::appendLine(QString &out, const QString *fields, qsizetype count, bool neutralise)
{
    for (qsizetype column = 0; column < count; ++column) {
        if (column > 0)
            out += u',';
        const QString &field = fields[column];
        // Neutralising comes before escaping, so an apostrophe added to a field that contains a
        // comma ends up inside the quotes.
        out += escape(neutralise && !isNumberColumn(int(column)) ? neutraliseFormula(field) : field);
    }
    out += u'\n';
}

QString StockCsvExport::buildCsvFromRows(const std::vector<QStringList> &rows)
{
    QString out;
    out.reserve(qsizetype(64 + rows.size() * 96));
    appendLine(out, header().constData(), header().size(), false);
    for (const QStringList &row : rows)
        appendLine(out, row.constData(), row.size(), true);
    return out;
}

QString StockCsvExport::buildCsv(const std::vector<StockListRow> &rows)
{
    // The same lines as buildCsvFromRows(rowTexts(...)), without a list per row.
    QString out;
    out.reserve(qsizetype(64 + rows.size() * 96));
    appendLine(out, header().constData(), header().size(), false);
    for (const StockListRow &row : rows) {
        const auto fields = fieldsOf(row);
        appendLine(out, fields.data(), qsizetype(fields.size()), true);
    }
    return out;
}

QByteArray StockCsvExport::encode(const QString &csv)
{
    // Encoded straight after the mark into one buffer: a list of thousands of rows is tens of
    // megabytes, and every extra copy of it is paid again in fresh pages.
    static constexpr char byteOrderMark[] = "\xEF\xBB\xBF";
    constexpr qsizetype markSize = sizeof(byteOrderMark) - 1;
    QStringEncoder encoder(QStringEncoder::Utf8);
    // requiredSpace is an upper bound on the UTF-8 length. The buffer is therefore allocated once,
    // filled in place, then truncated to the bytes actually written.
    QByteArray bytes(markSize + encoder.requiredSpace(csv.size()), Qt::Uninitialized);
    std::memcpy(bytes.data(), byteOrderMark, markSize);
    char *end = encoder.appendToBuffer(bytes.data() + markSize, csv);
    bytes.truncate(end - bytes.constData());
    return bytes;
}

QCoro::Task<std::optional<QString>> StockCsvExport::saveBytes(AppContext &context, QByteArray bytes)
{
    FileSaver &saver = context.registry().service<FileSaver>();
    const auto path = co_await saver.saveFile(std::move(bytes), QStringLiteral("stock"), QStringLiteral("csv"),
                                              QStringLiteral("text/csv"));
    // No path means the save dialog was cancelled.
    if (!path)
        co_return std::nullopt;
    co_return QFileInfo(*path).fileName();
}

QCoro::Task<std::optional<QString>> StockCsvExport::saveCsv(AppContext &context, QString csv)
{
    // Unlike exportRows, this encodes on the calling thread.
    return saveBytes(context, encode(csv));
}

QCoro::Task<std::optional<QString>> StockCsvExport::exportRows(AppContext &context, std::vector<StockListRow> rows)
{
    // Tens of thousands of rows take longer than a frame: build and encode off the UI thread.
    QFuture<QByteArray> building = encodeInBackground(std::move(rows));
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

StockListRow StockCsvExport::rowOf(const ApiStockBalanceSummaryModel &row)
{
    return {row.itemCode, row.itemDescription1, row.itemGroupName, row.whouseName, row.unitName,
            row.onhandQty,  row.minStock,         row.maxStock};
}

QCoro::Task<std::optional<QString>> StockCsvExport::exportCloudRows(AppContext &context,
                                                                    const std::vector<ApiStockBalanceSummaryModel> &rows)
{
    // The cloud rows are converted to StockListRow values on the calling thread before the build
    // moves to the worker.
    std::vector<StockListRow> texts;
    texts.reserve(rows.size());
    for (const ApiStockBalanceSummaryModel &row : rows)
        texts.push_back(rowOf(row));
    return exportRows(context, std::move(texts));
}

} // namespace quelmar
