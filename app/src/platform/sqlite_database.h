#pragma once

#include "platform/platform_service.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include <memory>
#include <vector>

namespace quelmar {

/** @brief One statement with its bound arguments ("?" placeholders). */
struct SqlStatement {
    QString sql;
    QVariantList arguments;
};

/**
 * @brief An open SQLite database. Every value travels as a bound argument; table and
 * column names given to insert and update must be plain identifiers.
 *
 * Each call runs off the UI thread and completes there; failures raise PlatformException.
 */
class SqliteConnection
{
public:
    enum class OnConflict { abort, replace };

    virtual ~SqliteConnection() = default;

    virtual QCoro::Task<> execute(QString sql, QVariantList arguments) = 0;
    /** @return the row id of the new row. */
    virtual QCoro::Task<qint64> insert(QString table, QVariantMap values, OnConflict onConflict) = 0;
    /** @param where a condition with "?" placeholders, bound to whereArguments. @return rows changed. */
    virtual QCoro::Task<int> update(QString table, QVariantMap values, QString where, QVariantList whereArguments) = 0;
    /** @return the rows, each a map of column name to value. */
    virtual QCoro::Task<std::vector<QVariantMap>> query(QString sql, QVariantList arguments) = 0;
    /** Runs the statements in order; stops at the first failure. */
    virtual QCoro::Task<> batch(std::vector<SqlStatement> statements) = 0;
    /** Runs the statements all or none. */
    virtual QCoro::Task<> transaction(std::vector<SqlStatement> statements) = 0;
    virtual QCoro::Task<> close() = 0;
};

/** @brief The host's SQLite databases. */
class SqliteDatabase : public PlatformService
{
public:
    static constexpr const char *serviceName = "sqlite";

    /** Opens (creating it when absent) the database file at path. */
    virtual QCoro::Task<std::shared_ptr<SqliteConnection>> open(QString path) = 0;
};

} // namespace quelmar
