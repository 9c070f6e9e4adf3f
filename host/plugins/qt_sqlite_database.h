#pragma once

#include "platform/sqlite_database.h"

namespace quelmar {

/**
 * @brief SQLite through Qt SQL's QSQLITE driver. Each connection owns one worker thread
 * on which its database is opened, used and closed.
 */
class QtSqliteDatabase : public SqliteDatabase
{
public:
    QCoro::Task<std::shared_ptr<SqliteConnection>> open(QString path) override;
};

} // namespace quelmar
