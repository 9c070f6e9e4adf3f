#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <array>
#include <optional>
#include <vector>

namespace quelmar {

class AppContext;
struct ApiStockBalanceSummaryModel;

/** @brief One item's balance in one warehouse, as the stock lists export it. */
struct StockListRow {
    std::optional<QString> itemCode;
    std::optional<QString> itemName;
    std::optional<QString> groupName;
    std::optional<QString> warehouseName;
    std::optional<QString> unitName;
    double onHand = 0;
    double minimum = 0;
    double maximum = 0;
};

/**
 * @brief The stock list CSV file: UTF-8 with a byte-order mark, nine columns, LF after every line.
 *
 * Text cells that a spreadsheet would run as a formula (leading "=", "+", "-", "@", tab
 * or CR) get a leading apostrophe so they open as text; number columns are left alone.
 */
class StockCsvExport
{
public:
    static constexpr int columnCount = 9;

    static const QStringList &header();

    /** The nine texts of a row: five texts (empty when absent), three quantities, the status. */
    static QStringList rowTexts(const StockListRow &row);
    /** The header line and one line per row of nine texts. */
    static QString buildCsvFromRows(const std::vector<QStringList> &rows);
    static QString buildCsv(const std::vector<StockListRow> &rows);

    /** The file's bytes: the byte-order mark and the text in UTF-8. */
    static QByteArray encode(const QString &csv);

    /**
     * @brief Hands the file to the save service under the suggested name "stock.csv".
     * @return the file name the user chose, or nothing when the dialog was cancelled.
     * A failed write propagates as PlatformException.
     */
    static QCoro::Task<std::optional<QString>> saveCsv(AppContext &context, QString csv);
    /** Builds the file off the UI thread, then saves it as saveCsv does. */
    static QCoro::Task<std::optional<QString>> exportRows(AppContext &context, std::vector<StockListRow> rows);
    static QCoro::Task<std::optional<QString>> exportTextRows(AppContext &context, std::vector<QStringList> rows);
    /** The cloud stock rows: code, first description, group, warehouse, unit, on hand, minimum, maximum. */
    static QCoro::Task<std::optional<QString>> exportCloudRows(AppContext &context,
                                                               const std::vector<ApiStockBalanceSummaryModel> &rows);
    static StockListRow rowOf(const ApiStockBalanceSummaryModel &row);

    /** "0.######" for a finite number, the empty text otherwise. */
    static QString qtyText(double value);
    /** The "สถานะ" column: ติดลบ, หมด, ใกล้หมด, เกิน or ปกติ. */
    static QString status(double onHand, double minimum, double maximum);

private:
    static QString escape(const QString &field);
    static QString neutraliseFormula(const QString &text);
    static std::array<QString, 9> fieldsOf(const StockListRow &row);
    /** One line of fields, escaped, and formulas neutralised in the text columns when asked. */
    static void appendLine(QString &out, const QString *fields, qsizetype count, bool neutralise);
    static QCoro::Task<std::optional<QString>> saveBytes(AppContext &context, QByteArray bytes);
};

} // namespace quelmar
