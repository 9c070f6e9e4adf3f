#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace quelmar {

/** The item codes of @p rows in their order, "~" for a row without one. */
template<typename Row>
QStringList codesOf(const std::vector<Row> &rows)
{
    QStringList codes;
    for (const Row &row : rows)
        codes << row.itemCode.value_or(QStringLiteral("~"));
    return codes;
}

} // namespace quelmar
