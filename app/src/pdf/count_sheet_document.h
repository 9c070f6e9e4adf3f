#pragma once

#include "models/api_stock_balance_summary_model.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>

#include <vector>

namespace quelmar {

/** @brief Item code → the shrunk picture (JPEG bytes) of one count sheet. */
using CountSheetPictures = QHash<QString, QByteArray>;

/**
 * @brief The stock count sheet as PDF: A4 portrait, one table of the rows (item, warehouse, unit,
 * on hand, and blank "counted" and "note" columns for writing by hand), optionally with a
 * picture column; a header on every page and "หน้า n / N" at its foot. Set in Prompt regular
 * and bold, the fonts the application ships (embedded in the PDF).
 *
 * Pure: no network, no event loop; safe to run on a worker thread.
 */
class CountSheetDocument
{
public:
    static inline const QString qtyPattern = QStringLiteral("#,##0.######");

    /** Registers the bundled Prompt regular and bold once; false when they cannot be read. */
    static bool ensureFonts();

    static QByteArray build(const std::vector<ApiStockBalanceSummaryModel> &rows, const CountSheetPictures &pictures,
                            const QString &warehouseLabel, bool withPictures, const QDateTime &stamp);

    /** "OnhandQty" as printed: the pattern for a finite number, empty otherwise. */
    static QString qtyText(double value);
};

} // namespace quelmar
