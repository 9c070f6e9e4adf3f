/*
 * Gives coroutine access to SQLite files through Qt SQL, running every statement on a single
 * thread owned by each connection. open names each connection from a process-wide counter, opens
 * the file on that thread, and closes it again if opening fails. Each connection call builds its
 * SQL and arguments on the caller's thread and hands a plain function to submit, which runs it on
 * the pool against the connection looked up by name. A non-empty error text comes back and is
 * thrown as a PlatformException. close, or destruction, closes and removes the named connection on
 * that same thread.
 */
#include "qt_sqlite_database.h"

#include "platform/platform_exception.h"

#include <QAtomicInteger>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

#include <functional>

namespace quelmar {

namespace {

/** What a worker hands back: a value, or the text of what failed. */
template<class T>
struct Outcome {
    // The value is default-initialised so a failed outcome still carries a defined value. An empty
    // error means success.
    T value{};
    QString error;
};

PlatformException sqlFailure(const QString &error)
{
    return PlatformException(QStringLiteral("sqlite_error"), error);
}

// Table and column names are spliced into the SQL text, so only letters, digits and underscores
// pass, not starting with a digit: "order_items" passes, "my-table" and "2nd" do not.
bool isIdentifier(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return pattern.match(name).hasMatch();
}

// Arguments are bound positionally, in list order, to the statement's ? marks. The returned error
// text is empty on success.
QString run(QSqlQuery &query, const SqlStatement &statement)
{
    if (!query.prepare(statement.sql))
        return query.lastError().text();
    for (const QVariant &argument : statement.arguments)
        query.addBindValue(argument);
    if (!query.exec())
        return query.lastError().text();
    return {};
}

QString run(QSqlDatabase &db, const SqlStatement &statement)
{
    QSqlQuery query(db);
    return run(query, statement);
}

// The work each call does on the connection's thread.
QString executeAll(QSqlDatabase &db, const std::vector<SqlStatement> &statements)
{
    for (const SqlStatement &statement : statements) {
        const QString failed = run(db, statement);
        if (!failed.isEmpty())
            return failed;
    }
    return {};
}

QString executeAllOrNone(QSqlDatabase &db, const std::vector<SqlStatement> &statements)
{
    // All statements run inside one transaction. The first failure rolls every one of them back
    // and returns its text, and a failed commit is also rolled back.
    if (!db.transaction())
        return db.lastError().text();
    const QString failed = executeAll(db, statements);
    if (!failed.isEmpty()) {
        db.rollback();
        return failed;
    }
    if (!db.commit()) {
        const QString error = db.lastError().text();
        db.rollback();
        return error;
    }
    return {};
}

Outcome<qint64> insertRow(QSqlDatabase &db, const SqlStatement &statement)
{
    QSqlQuery query(db);
    Outcome<qint64> out;
    out.error = run(query, statement);
    if (out.error.isEmpty())
        out.value = query.lastInsertId().toLongLong();
    return out;
}

Outcome<int> updateRows(QSqlDatabase &db, const SqlStatement &statement)
{
    QSqlQuery query(db);
    Outcome<int> out;
    out.error = run(query, statement);
    if (out.error.isEmpty())
        out.value = query.numRowsAffected();
    return out;
}

Outcome<std::vector<QVariantMap>> selectRows(QSqlDatabase &db, const SqlStatement &statement)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    Outcome<std::vector<QVariantMap>> out;
    out.error = run(query, statement);
    // The loop does not start when the statement failed. Each row becomes a map from column name
    // to value, so of two columns with the same name only the later value is kept.
    while (out.error.isEmpty() && query.next()) {
        const QSqlRecord record = query.record();
        QVariantMap row;
        for (int i = 0; i < record.count(); ++i)
            row.insert(record.fieldName(i), record.value(i));
        out.value.push_back(std::move(row));
    }
    return out;
}

QString openOnWorker(const QString &name, const QString &path)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    if (!db.open())
        return db.lastError().text();
    return {};
}

// The handle lives in its own scope so it is gone before removeDatabase, which expects no handle
// to the connection to remain.
void closeOnWorker(const QString &name)
{
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

class QtSqliteConnection : public SqliteConnection
{
public:
    explicit QtSqliteConnection(QString name)
        : m_name(std::move(name))
    {
        // One thread that never expires: QSqlDatabase may only be used on the thread that opened it.
        m_pool.setMaxThreadCount(1);
        m_pool.setExpiryTimeout(-1);
    }

    ~QtSqliteConnection() override
    {
        // If close was never awaited, closing is queued on the worker here. waitForDone then
        // blocks until it, and any work still queued, has finished.
        if (!m_closed)
            m_pool.start([name = m_name] { closeOnWorker(name); });
        m_pool.waitForDone();
    }

    QCoro::Task<QString> openFile(QString path)
    {
        QFuture<QString> opening = QtConcurrent::run(&m_pool, &openOnWorker, m_name, path);
        co_return co_await opening;
    }

    QCoro::Task<> execute(QString sql, QVariantList arguments) override
    {
        // A single statement goes through executeAll, the same path that batch uses.
        std::vector<SqlStatement> statements(1);
        statements.front().sql = std::move(sql);
        statements.front().arguments = std::move(arguments);
        QFuture<QString> work = submit(&executeAll, std::move(statements));
        throwIfFailed(co_await work);
    }

    QCoro::Task<qint64> insert(QString table, QVariantMap values, OnConflict onConflict) override
    {
        QStringList columns;
        QStringList marks;
        SqlStatement statement;
        // For example, {name: "Tea", price: 3} into "items" gives INSERT OR ABORT INTO items
        // (name,price) VALUES (?,?) with arguments Tea and 3. Columns follow the map's sorted key
        // order.
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            requireIdentifier(it.key());
            columns << it.key();
            marks << QStringLiteral("?");
            statement.arguments << it.value();
        }
        requireIdentifier(table);
        if (columns.isEmpty())
            throw sqlFailure(QStringLiteral("nothing to insert into ") + table);
        // ABORT is SQLite's default conflict handling. REPLACE deletes the conflicting existing
        // row before inserting.
        statement.sql = QStringLiteral("INSERT OR %1 INTO %2 (%3) VALUES (%4)")
                            .arg(onConflict == OnConflict::replace ? QStringLiteral("REPLACE") : QStringLiteral("ABORT"),
                                 table, columns.join(u','), marks.join(u','));
        QFuture<Outcome<qint64>> work = submit(&insertRow, std::move(statement));
        const Outcome<qint64> outcome = co_await work;
        throwIfFailed(outcome.error);
        co_return outcome.value;
    }

    QCoro::Task<int> update(QString table, QVariantMap values, QString where, QVariantList whereArguments) override
    {
        QStringList sets;
        SqlStatement statement;
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            requireIdentifier(it.key());
            sets << it.key() + QStringLiteral(" = ?");
            statement.arguments << it.value();
        }
        requireIdentifier(table);
        if (sets.isEmpty())
            throw sqlFailure(QStringLiteral("nothing to update in ") + table);
        statement.sql = QStringLiteral("UPDATE %1 SET %2").arg(table, sets.join(QStringLiteral(", ")));
        // The where text is appended as given, and its arguments are added after the SET values,
        // so its ? marks bind after theirs.
        if (!where.isEmpty())
            statement.sql += QStringLiteral(" WHERE ") + where;
        statement.arguments << whereArguments;
        QFuture<Outcome<int>> work = submit(&updateRows, std::move(statement));
        const Outcome<int> outcome = co_await work;
        throwIfFailed(outcome.error);
        co_return outcome.value;
    }

    QCoro::Task<std::vector<QVariantMap>> query(QString sql, QVariantList arguments) override
    {
        SqlStatement statement;
        statement.sql = std::move(sql);
        statement.arguments = std::move(arguments);
        QFuture<Outcome<std::vector<QVariantMap>>> work = submit(&selectRows, std::move(statement));
        Outcome<std::vector<QVariantMap>> outcome = co_await work;
        throwIfFailed(outcome.error);
        co_return std::move(outcome.value);
    }

    QCoro::Task<> batch(std::vector<SqlStatement> statements) override
    {
        QFuture<QString> work = submit(&executeAll, std::move(statements));
        throwIfFailed(co_await work);
    }

    QCoro::Task<> transaction(std::vector<SqlStatement> statements) override
    {
        QFuture<QString> work = submit(&executeAllOrNone, std::move(statements));
        throwIfFailed(co_await work);
    }

    QCoro::Task<> close() override
    {
        // The flag is set before the worker runs, so a second close and any later submit see the
        // database as closed at once.
        if (m_closed)
            co_return;
        m_closed = true;
        QFuture<void> closing = QtConcurrent::run(&m_pool, &closeOnWorker, m_name);
        co_await closing;
    }

private:
    static void requireIdentifier(const QString &name)
    {
        if (!isIdentifier(name))
            throw sqlFailure(QStringLiteral("not a plain name: ") + name);
    }

    static void throwIfFailed(const QString &error)
    {
        if (!error.isEmpty())
            throw sqlFailure(error);
    }

    /**
     * Runs work(db, argument) on the connection's thread. The lambda is made here, outside
     * any coroutine: GCC 12 mishandles captures inside one.
     */
    template<class Result, class Argument>
    QFuture<Result> submit(Result (*work)(QSqlDatabase &, const Argument &), Argument argument)
    {
        // After close nothing is queued. A ready future carries "database is closed", either as
        // the whole result for QString work or as the error field of an Outcome.
        if (m_closed) {
            Result closed{};
            if constexpr (std::is_same_v<Result, QString>)
                closed = QStringLiteral("database is closed");
            else
                closed.error = QStringLiteral("database is closed");
            return QtFuture::makeReadyFuture(closed);
        }
        // The connection is looked up by name on the pool's single thread, the thread that opened
        // it. The argument is moved into the lambda that the pool runs.
        return QtConcurrent::run(&m_pool, [name = m_name, work, argument = std::move(argument)] {
            QSqlDatabase db = QSqlDatabase::database(name, false);
            return work(db, argument);
        });
    }

    QString m_name;
    QThreadPool m_pool;
    bool m_closed = false;
};

// Every open call shares this counter. A relaxed fetch-and-add is enough because it only has to
// make each number unique.
QAtomicInteger<int> connectionCount;

} // namespace

QCoro::Task<std::shared_ptr<SqliteConnection>> QtSqliteDatabase::open(QString path)
{
    // For example, the third open in a process gets the name quelmar-sqlite-2.
    const QString name = QStringLiteral("quelmar-sqlite-%1").arg(connectionCount.fetchAndAddRelaxed(1));
    auto connection = std::make_shared<QtSqliteConnection>(name);
    const QString error = co_await connection->openFile(path);
    // The failed connection is closed before throwing, so its name is removed on the worker. The
    // exception carries the path as its detail.
    if (!error.isEmpty()) {
        co_await connection->close();
        throw PlatformException(QStringLiteral("sqlite_open_failed"), error, path);
    }
    co_return connection;
}

} // namespace quelmar
