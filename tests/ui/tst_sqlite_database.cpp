// The host's SQLite service on a real file: bound values, all-or-none transactions, bad names.
#include "plugins/qt_sqlite_database.h"
#include "platform/platform_exception.h"

#include <QTemporaryDir>
#include <QtTest>

#include <qcoro/qcorotask.h>

using namespace quelmar;

namespace {

// Blocks on a QCoro task with QCoro::waitFor, which runs an event loop until the task ends, then
// returns its value or rethrows its exception.
template<class T>
T await(QCoro::Task<T> task)
{
    return QCoro::waitFor(std::move(task));
}

// Overload for value-less tasks, which have nothing to return.
void await(QCoro::Task<> task)
{
    QCoro::waitFor(std::move(task));
}

/** The code of the platform failure a task ended with; empty when it succeeded. */
template<class T>
QCoro::Task<QString> failureOf(QCoro::Task<T> task)
{
    // Only PlatformException is caught; any other exception still propagates to the caller's
    // await.
    try {
        co_await task;
    } catch (const PlatformException &e) {
        co_return e.code();
    }
    // Reached only when the awaited task finished without throwing, so an empty code means
    // success.
    co_return QString();
}

// Collects the "name" column of each row in row order; a row without that key contributes an empty
// string.
QStringList names(const std::vector<QVariantMap> &rows)
{
    QStringList out;
    for (const QVariantMap &row : rows)
        out << row.value(QStringLiteral("name")).toString();
    return out;
}

} // namespace

// init gives every test a fresh database file in a new temporary directory with the items table,
// and cleanup closes that connection, so no test sees another's rows.
class SqliteDatabaseTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void valuesTravelBoundNeverAsSql();
    void updateCountsTheRowsItChanged();
    void transactionIsAllOrNone();
    void batchStopsAtTheFirstFailure();
    void namesThatAreNotPlainIdentifiersAreRefused_data();
    void namesThatAreNotPlainIdentifiersAreRefused();
    void openFailureAndUseAfterCloseAreFailures();

private:
    // Replacing the QTemporaryDir in init destroys the previous one, which by default removes its
    // directory and files.
    std::unique_ptr<QTemporaryDir> m_dir;
    // The connection opened in init; cleanup awaits close before releasing it.
    std::shared_ptr<SqliteConnection> m_db;
};

void SqliteDatabaseTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // The service is local to init, yet the connection it returns is used by every test after init
    // returns.
    QtSqliteDatabase service;
    m_db = await(service.open(m_dir->filePath(QStringLiteral("t.sqlite"))));
    // The UNIQUE constraint on name is what the conflict, transaction and rollback tests collide
    // with.
    await(m_db->execute(QStringLiteral("CREATE TABLE items (id INTEGER PRIMARY KEY, name TEXT UNIQUE, qty REAL)"),
                        QVariantList()));
}

void SqliteDatabaseTest::cleanup()
{
    await(m_db->close());
    m_db.reset();
}

// The hostile string is passed as a value, so it must be stored literally and the items table must
// still exist afterwards.
void SqliteDatabaseTest::valuesTravelBoundNeverAsSql()
{
    const QString hostile = QStringLiteral("x'); DROP TABLE items; --");
    QVariantMap row;
    row.insert(QStringLiteral("name"), hostile);
    row.insert(QStringLiteral("qty"), 1.5);
    // Insert resolves to the new row's id; an INTEGER PRIMARY KEY starts at 1, hence the check for
    // a positive id.
    const qint64 id = await(m_db->insert(QStringLiteral("items"), row, SqliteConnection::OnConflict::abort));
    QVERIFY(id > 0);
    row.insert(QStringLiteral("name"), QStringLiteral("น้ำดื่ม"));
    await(m_db->insert(QStringLiteral("items"), row, SqliteConnection::OnConflict::abort));

    const QVariantList arguments{hostile};
    // The same string bound as a query argument must find exactly the one row inserted with it.
    const auto rows = await(m_db->query(QStringLiteral("SELECT id, name, qty FROM items WHERE name = ?"), arguments));
    QCOMPARE(rows.size(), size_t(1));
    QCOMPARE(rows.front().value(QStringLiteral("id")).toLongLong(), id);
    QCOMPARE(rows.front().value(QStringLiteral("qty")).toDouble(), 1.5);
    const auto all = await(m_db->query(QStringLiteral("SELECT name FROM items ORDER BY id"), QVariantList()));
    QCOMPARE(names(all), QStringList({hostile, QStringLiteral("น้ำดื่ม")}));

    // A second row under a unique name: abort fails, replace takes its place.
    row.insert(QStringLiteral("qty"), 9);
    // The row now repeats the second row's name; with abort the insert fails with the
    // "sqlite_error" code.
    QCOMPARE(await(failureOf(m_db->insert(QStringLiteral("items"), row, SqliteConnection::OnConflict::abort))),
             QStringLiteral("sqlite_error"));
    // With replace, the conflicting row is removed and the new one stored, so exactly one row with
    // that name remains and its qty is 9.
    await(m_db->insert(QStringLiteral("items"), row, SqliteConnection::OnConflict::replace));
    const QVariantList thai{QStringLiteral("น้ำดื่ม")};
    const auto replaced = await(m_db->query(QStringLiteral("SELECT qty FROM items WHERE name = ?"), thai));
    QCOMPARE(replaced.size(), size_t(1));
    QCOMPARE(replaced.front().value(QStringLiteral("qty")).toDouble(), 9.0);
}

// Seeds a, b and c at qty 1 in a batch; the update binds "a" to "name <> ?", so only b and c
// change and the call must report 2.
void SqliteDatabaseTest::updateCountsTheRowsItChanged()
{
    std::vector<SqlStatement> seed;
    for (const char *name : {"a", "b", "c"})
        seed.push_back({QStringLiteral("INSERT INTO items (name, qty) VALUES (?, ?)"), {QString::fromLatin1(name), 1}});
    await(m_db->batch(seed));
    QVariantMap values;
    values.insert(QStringLiteral("qty"), 5);
    const QVariantList where{QStringLiteral("a")};
    QCOMPARE(await(m_db->update(QStringLiteral("items"), values, QStringLiteral("name <> ?"), where)), 2);
    const auto rows = await(m_db->query(QStringLiteral("SELECT name FROM items WHERE qty = 5"), QVariantList()));
    QCOMPARE(names(rows), QStringList({QStringLiteral("b"), QStringLiteral("c")}));
}

// The second statement repeats the unique name, so the transaction fails and the first insert must
// be rolled back, leaving the table empty.
void SqliteDatabaseTest::transactionIsAllOrNone()
{
    std::vector<SqlStatement> statements = {
        {QStringLiteral("INSERT INTO items (name) VALUES (?)"), {QStringLiteral("first")}},
        {QStringLiteral("INSERT INTO items (name) VALUES (?)"), {QStringLiteral("first")}},  // unique name
    };
    QCOMPARE(await(failureOf(m_db->transaction(statements))), QStringLiteral("sqlite_error"));
    QVERIFY(await(m_db->query(QStringLiteral("SELECT name FROM items"), QVariantList())).empty());

    // With a distinct name both statements succeed and commit together, in order.
    statements.back().arguments = {QStringLiteral("second")};
    await(m_db->transaction(statements));
    QCOMPARE(names(await(m_db->query(QStringLiteral("SELECT name FROM items ORDER BY id"), QVariantList()))),
             QStringList({QStringLiteral("first"), QStringLiteral("second")}));
}

// Unlike transaction, batch keeps what ran before the failure: "kept" stays, the missing table
// fails, and "never" is not run.
void SqliteDatabaseTest::batchStopsAtTheFirstFailure()
{
    const std::vector<SqlStatement> statements = {
        {QStringLiteral("INSERT INTO items (name) VALUES (?)"), {QStringLiteral("kept")}},
        {QStringLiteral("INSERT INTO no_such_table (name) VALUES (?)"), {QStringLiteral("x")}},
        {QStringLiteral("INSERT INTO items (name) VALUES (?)"), {QStringLiteral("never")}},
    };
    QCOMPARE(await(failureOf(m_db->batch(statements))), QStringLiteral("sqlite_error"));
    QCOMPARE(names(await(m_db->query(QStringLiteral("SELECT name FROM items"), QVariantList()))),
             QStringList({QStringLiteral("kept")}));
}

// Each row gives a table or column name that is not a plain identifier: SQL fragments, a quoted
// name, an empty table.
void SqliteDatabaseTest::namesThatAreNotPlainIdentifiersAreRefused_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::newRow("table with SQL") << "items; DROP TABLE items" << "name";
    QTest::newRow("column with SQL") << "items" << "name) VALUES ('x'); --";
    QTest::newRow("quoted column") << "items" << "\"name\"";
    QTest::newRow("empty table") << "" << "name";
}

// Both insert and update must refuse the name with "sqlite_error"; afterwards items must be empty
// and still listed in sqlite_master, so none of the injected SQL ran.
void SqliteDatabaseTest::namesThatAreNotPlainIdentifiersAreRefused()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QVariantMap values;
    values.insert(column, QStringLiteral("v"));
    QCOMPARE(await(failureOf(m_db->insert(table, values, SqliteConnection::OnConflict::abort))),
             QStringLiteral("sqlite_error"));
    // An empty where clause with no arguments, so only the name itself can cause the failure.
    QCOMPARE(await(failureOf(m_db->update(table, values, QString(), QVariantList()))), QStringLiteral("sqlite_error"));
    QVERIFY(await(m_db->query(QStringLiteral("SELECT name FROM items"), QVariantList())).empty());
    QCOMPARE(await(m_db->query(QStringLiteral("SELECT count(*) AS n FROM sqlite_master WHERE name = 'items'"),
                               QVariantList()))
                 .front()
                 .value(QStringLiteral("n"))
                 .toInt(),
             1);
}

// Opening a file whose parent folders do not exist fails with "sqlite_open_failed"; a closed
// connection answers "sqlite_error" to any further statement.
void SqliteDatabaseTest::openFailureAndUseAfterCloseAreFailures()
{
    QtSqliteDatabase service;
    QCOMPARE(await(failureOf(service.open(m_dir->filePath(QStringLiteral("missing/folder/x.sqlite"))))),
             QStringLiteral("sqlite_open_failed"));

    // Opened inside the same temporary directory, so the file goes away with it.
    auto other = await(service.open(m_dir->filePath(QStringLiteral("other.sqlite"))));
    await(other->close());
    QCOMPARE(await(failureOf(other->execute(QStringLiteral("SELECT 1"), QVariantList()))),
             QStringLiteral("sqlite_error"));
}

QTEST_GUILESS_MAIN(SqliteDatabaseTest)
#include "tst_sqlite_database.moc"
