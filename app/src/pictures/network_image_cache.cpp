/*
 * Caches decoded pictures of web addresses. A SQLite table maps a SHA-256 key of the full address
 * to a file in the cache folder, and m_inFlight holds one shared load per key. image() joins
 * callers of the same address. fetch() opens the index on first use, checking it and recreating it
 * once if needed, then matching files against rows and trimming to the size bound. It then tries
 * the file, and otherwise downloads, decodes and stores the picture. File work runs on
 * QtConcurrent threads, and each coroutine holds a QPointer and stops after an await if the cache
 * is gone. When the index cannot be opened, the cache stays off and every call downloads.
 */
#include "network_image_cache.h"

#include "app/app_context.h"
#include "pictures/image_downloader.h"
#include "pictures/network_image_downloader.h"
#include "network/stored_setting.h"
#include "platform/plugin_registry.h"
#include "platform/sqlite_database.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPointer>
#include <QPromise>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>
#include <QUrlQuery>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorosignal.h>

#include <exception>

namespace quelmar {

namespace {

// Used by the insert in store; the SQL strings spell the table name out.
const QString table = QStringLiteral("cached_images");
const QString indexFileName = QStringLiteral("index.sqlite");

/** A stored bound beyond this (1 TiB) is a typing slip. */
constexpr qint64 maxStoredMegabytes = 1024 * 1024;

// Names are compared in lower case, so "ApiKey" and "APIKEY" both count as secret.
bool isSecretKey(const QString &name)
{
    static const QStringList secrets = {
        QStringLiteral("email"),        QStringLiteral("apikey"),       QStringLiteral("api_key"), QStringLiteral("key"),
        QStringLiteral("token"),        QStringLiteral("access_token"), QStringLiteral("password"),
        QStringLiteral("secret"),       QStringLiteral("signature"),
    };
    return secrets.contains(name.toLower());
}

QImage decode(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    // Applies the picture's orientation metadata so the image comes out upright.
    reader.setAutoTransform(true);
    return reader.read();
}

// Lambdas are made outside the coroutines: GCC 12 mishandles captures inside a coroutine.
QFuture<QImage> decodeInBackground(const QByteArray &bytes)
{
    // The lambda captures the bytes by value, so the worker holds them after the caller's frame
    // moves on.
    return QtConcurrent::run([bytes] { return decode(bytes); });
}

QFuture<QImage> readInBackground(const QString &path)
{
    return QtConcurrent::run([path] {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return QImage();
        // A missing or unreadable file gives a null image, which cachedImage treats as a broken
        // entry.
        return decode(file.readAll());
    });
}

QFuture<bool> writeInBackground(const QString &path, const QByteArray &bytes)
{
    return QtConcurrent::run([path, bytes] {
        QDir().mkpath(QFileInfo(path).absolutePath());
        // QSaveFile writes to a temporary file and renames it on commit, so a write cut short
        // leaves nothing under the final name.
        QSaveFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    });
}

QFuture<bool> removeInBackground(const QString &path)
{
    // A file that is already gone counts as removed.
    return QtConcurrent::run([path] { return !QFile::exists(path) || QFile::remove(path); });
}

QFuture<void> removeAllInBackground(const QStringList &paths)
{
    return QtConcurrent::run([paths] {
        for (const QString &path : paths)
            QFile::remove(path);
    });
}

QFuture<bool> makeFolderInBackground(const QString &folder)
{
    return QtConcurrent::run([folder] { return QDir().mkpath(folder); });
}

/** The index and SQLite's files beside it; false when the index is still there (a folder, say). */
QFuture<bool> removeIndexInBackground(const QString &folder)
{
    return QtConcurrent::run([folder] {
        const QDir dir(folder);
        // The journal, WAL and shared-memory files go first, so a fresh index is not paired with
        // an old journal.
        for (const char *suffix : {"-journal", "-wal", "-shm"})
            QFile::remove(dir.filePath(indexFileName + QLatin1String(suffix)));
        return !QFile::exists(dir.filePath(indexFileName)) || QFile::remove(dir.filePath(indexFileName));
    });
}

/** Our picture files and what a write cut short leaves of them. */
bool isPictureFile(const QString &name)
{
    // ".img." also matches leftover files whose names continue past ".img".
    return name.endsWith(QLatin1String(".img")) || name.contains(QLatin1String(".img."));
}

/**
 * Removes the picture files that no row names; gives the names of rows whose file is gone. Files
 * that are not ours stay.
 */
QFuture<QStringList> sweepInBackground(const QString &folder, const QSet<QString> &named)
{
    return QtConcurrent::run([folder, named] {
        QDir dir(folder);
        // Hidden files are listed too, so hidden leftovers are swept as well.
        const QStringList present = dir.entryList(QDir::Files | QDir::Hidden);
        for (const QString &name : present) {
            if (isPictureFile(name) && !named.contains(name))
                dir.remove(name);
        }
        // present lists names from before the removal, but a removed name is never in named, so
        // missing is not affected.
        const QSet<QString> there(present.cbegin(), present.cend());
        QStringList missing;
        for (const QString &name : named) {
            if (!there.contains(name))
                missing << name;
        }
        return missing;
    });
}

} // namespace

/** One load of an address; its future finishes when the picture (or nothing) is known. */
struct NetworkImageCache::Load {
    // The first loader starts promise and finishes it when its fetch ends. done is the future
    // other callers await, and they read image only after it finishes.
    QPromise<void> promise;
    QFuture<void> done;
    QImage image;
};

NetworkImageCache::NetworkImageCache(std::shared_ptr<ImageDownloader> downloader, SqliteDatabase *database,
                                     QString directory, QObject *parent)
    : QObject(parent)
    , m_downloader(std::move(downloader))
    , m_database(database)
    , m_directory(std::move(directory))
{
}

NetworkImageCache::~NetworkImageCache() = default;

NetworkImageCache &NetworkImageCache::of(AppContext &context)
{
    // The cache is looked up among the context's direct children, so one context keeps reusing the
    // first cache made, and the cache lives as long as the context.
    auto *cache = context.findChild<NetworkImageCache *>(QString(), Qt::FindDirectChildrenOnly);
    if (!cache) {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
        // The folder is "images" under the platform cache location. The database service may be
        // missing, which leaves the cache off.
        cache = new NetworkImageCache(std::make_shared<NetworkImageDownloader>(),
                                      context.registry().find<SqliteDatabase>(),
                                      QDir(folder).filePath(QStringLiteral("images")), &context);
    }
    return *cache;
}

QString NetworkImageCache::keyOf(const QUrl &address)
{
    // The whole address: the secrets tell one company's picture from another's of the same item.
    return QString::fromLatin1(QCryptographicHash::hash(address.toEncoded(), QCryptographicHash::Sha256).toHex());
}

QUrl NetworkImageCache::withoutSecrets(const QUrl &address)
{
    // User info is removed first, so credentials in the authority never reach the result.
    QUrl masked = address.adjusted(QUrl::RemoveUserInfo);
    if (!masked.hasQuery())
        return masked;
    QUrlQuery query(masked);
    // Items are taken fully encoded and only their keys are decoded for the comparison, so the
    // values written back keep their encoding.
    auto items = query.queryItems(QUrl::FullyEncoded);
    bool secret = false;
    for (auto &item : items) {
        if (isSecretKey(QUrl::fromPercentEncoding(item.first.toUtf8()))) {
            item.second = QStringLiteral("***");
            secret = true;
        }
    }
    // With no secret found, the query is returned exactly as it was.
    if (!secret)
        return masked;
    query.setQueryItems(items);
    masked.setQuery(query);
    return masked;
}

QString NetworkImageCache::maskedAddress(const QUrl &address)
{
    return withoutSecrets(address).toString();
}

QString NetworkImageCache::filePathOf(const QString &key) const
{
    // E.g. key "ab…" gives "<directory>/ab….img".
    return QDir(m_directory).filePath(key + QStringLiteral(".img"));
}

void NetworkImageCache::applySizeSetting(const std::optional<QString> &megabytes)
{
    // A missing or rejected value falls back to defaultMaxBytes. E.g. "200" gives 200 × 1024 ×
    // 1024 = 209,715,200 bytes.
    const auto value = storedWholeNumber(megabytes, maxStoredMegabytes);
    m_maxBytes = value ? *value * 1024 * 1024 : defaultMaxBytes;
}

QCoro::Task<bool> NetworkImageCache::openIndex()
{
    QPointer self(this);
    // While another caller is opening, this one waits for indexSettled and checks again, so only
    // one coroutine runs the opening at a time.
    while (m_state == IndexState::opening) {
        co_await qCoro(this, &NetworkImageCache::indexSettled);
        if (!self)
            co_return false;
    }
    // open and unavailable are final states; only closed goes on to open the index.
    if (m_state != IndexState::closed)
        co_return m_state == IndexState::open;
    m_state = IndexState::opening;
    QString why;
    bool folderMade = false;
    if (m_database) {
        QFuture<bool> making = makeFolderInBackground(m_directory);
        folderMade = co_await making;
        if (!self)
            co_return false;
    }
    if (!m_database)
        why = QStringLiteral("no database service");
    else if (!folderMade)
        why = QStringLiteral("cache folder cannot be made");

    std::shared_ptr<SqliteConnection> index;
    // An index that cannot be read is made anew, once; its pictures go as files without a row.
    for (int attempt = 0; why.isEmpty() && !index && attempt < 2; ++attempt) {
        try {
            index = co_await openChecked(QDir(m_directory).filePath(indexFileName));
        } catch (const std::exception &e) {
            why = QString::fromUtf8(e.what());
        }
        if (!self)
            co_return false;
        // After the second attempt the loop stops, whatever the outcome.
        if (index || attempt > 0)
            break;
        qDebug() << "picture cache index unreadable, made anew:" << why;
        QFuture<bool> removing = removeIndexInBackground(m_directory);
        const bool removed = co_await removing;
        if (!self)
            co_return false;
        if (removed)
            why.clear();
    }

    if (index) {
        m_index = index;
        m_state = IndexState::open;
        // The state becomes open before reconcile, so calls that arrive during it use the index at
        // once. Callers already waiting resume only after reconcile and trim.
        co_await reconcile();
        if (!self)
            co_return false;
    } else {
        qDebug() << "picture cache off, downloading every time:" << why;
        m_state = IndexState::unavailable;
    }
    // Releases the callers waiting in the loop at the top, whether the index opened or not.
    Q_EMIT indexSettled();
    co_return m_state == IndexState::open;
}

QCoro::Task<std::shared_ptr<SqliteConnection>> NetworkImageCache::openChecked(QString path)
{
    // If the open itself throws, the exception reaches openIndex without a close.
    std::shared_ptr<SqliteConnection> index = co_await m_database->open(path);
    std::exception_ptr failure;
    try {
        const std::vector<QVariantMap> check =
            co_await index->query(QStringLiteral("PRAGMA quick_check"), QVariantList());
        // quick_check answers a single row "ok" when it finds no problem; any other answer, or an
        // empty one, fails the index.
        const QString verdict = check.empty() || check.front().isEmpty() ? QString() : check.front().first().toString();
        if (verdict != u"ok")
            throw std::runtime_error("the index fails its check: " + verdict.toStdString());
        const QString schema = QStringLiteral(
            "CREATE TABLE IF NOT EXISTS cached_images (cache_key TEXT PRIMARY KEY, address TEXT NOT NULL, "
            "file_name TEXT NOT NULL, byte_count INTEGER NOT NULL, stored_at INTEGER NOT NULL)");
        co_await index->execute(schema, QVariantList());
        // A table of that name but another shape is no index of ours.
        co_await index->query(QStringLiteral("SELECT cache_key, address, file_name, byte_count, stored_at FROM "
                                             "cached_images LIMIT 1"),
                              QVariantList());
    } catch (...) {
        // The failure is kept and rethrown after closing, since co_await cannot be used inside a
        // catch handler.
        failure = std::current_exception();
    }
    if (failure) {
        try {
            co_await index->close();
        } catch (const std::exception &) {
            // Closing what does not read: the file goes next anyway.
        }
        // The original failure, not one from the close, reaches openIndex.
        std::rethrow_exception(failure);
    }
    co_return index;
}

QCoro::Task<> NetworkImageCache::reconcile()
{
    QPointer self(this);
    std::vector<QVariantMap> rows;
    try {
        rows = co_await m_index->query(QStringLiteral("SELECT file_name FROM cached_images"), QVariantList());
    } catch (const std::exception &e) {
        qDebug() << "picture cache index could not be read:" << e.what();
        co_return;
    }
    if (!self)
        co_return;
    QSet<QString> named;
    for (const QVariantMap &row : rows)
        named.insert(row.value(QStringLiteral("file_name")).toString());
    QFuture<QStringList> sweeping = sweepInBackground(m_directory, named);
    const QStringList missing = co_await sweeping;
    if (!self)
        co_return;
    std::vector<SqlStatement> drops;
    // A row whose file is gone is deleted by file name, so the next lookup downloads the picture
    // again instead of finding a dead row.
    for (const QString &name : missing)
        drops.push_back(
            SqlStatement{QStringLiteral("DELETE FROM cached_images WHERE file_name = ?"), QVariantList{name}});
    if (!drops.empty()) {
        try {
            co_await m_index->transaction(std::move(drops));
        } catch (const std::exception &e) {
            qDebug() << "picture cache index could not be written:" << e.what();
        }
        if (!self)
            co_return;
    }
    // trim runs even when the deletes failed.
    co_await trim();
}

QCoro::Task<> NetworkImageCache::trim()
{
    QPointer self(this);
    std::vector<QVariantMap> rows;
    try {
        const std::vector<QVariantMap> total = co_await m_index->query(
            QStringLiteral("SELECT COALESCE(SUM(byte_count), 0) AS total FROM cached_images"), QVariantList());
        // Nothing is removed while the sum of byte_count stays within m_maxBytes.
        if (!self || total.empty() || total.front().value(QStringLiteral("total")).toLongLong() <= m_maxBytes)
            co_return;
        rows = co_await m_index->query(
            QStringLiteral("SELECT cache_key, file_name, byte_count FROM cached_images "
                           "ORDER BY stored_at DESC, rowid DESC"),
            QVariantList());
    } catch (const std::exception &e) {
        qDebug() << "picture cache index could not be read:" << e.what();
        co_return;
    }
    if (!self)
        co_return;
    // The newest entries that fit stay; from the first that does not, all older ones go.
    qint64 kept = 0;
    std::vector<SqlStatement> drops;
    QStringList files;
    for (const QVariantMap &row : rows) {
        // The sum runs from newest to oldest, so once it passes the bound every older row goes,
        // even a small one that would fit. E.g. with a bound of 100 and sizes 60, 50, 10, the 60
        // stays while the rows bringing the sum to 110 and 120 both go.
        kept += row.value(QStringLiteral("byte_count")).toLongLong();
        if (kept <= m_maxBytes)
            continue;
        drops.push_back(SqlStatement{QStringLiteral("DELETE FROM cached_images WHERE cache_key = ?"),
                                     QVariantList{row.value(QStringLiteral("cache_key"))}});
        files << QDir(m_directory).filePath(row.value(QStringLiteral("file_name")).toString());
    }
    // All deletes run in one transaction, so either every row goes or none does.
    try {
        co_await m_index->transaction(std::move(drops));
    } catch (const std::exception &e) {
        qDebug() << "picture cache index could not be written:" << e.what();
        co_return;
    }
    if (!self)
        co_return;
    // Rows first, then files: a run killed in between leaves files without a row, swept at start.
    QFuture<void> removing = removeAllInBackground(files);
    co_await removing;
}

QCoro::Task<QImage> NetworkImageCache::cachedImage(QString key)
{
    QPointer self(this);
    std::vector<QVariantMap> rows;
    const QVariantList arguments{key};
    try {
        rows = co_await m_index->query(QStringLiteral("SELECT file_name FROM cached_images WHERE cache_key = ?"),
                                       arguments);
    } catch (const std::exception &e) {
        qDebug() << "picture cache index could not be read:" << e.what();
        co_return QImage();
    }
    if (!self || rows.empty())
        co_return QImage();
    // cache_key is the primary key, so at most one row matches.
    const QString fileName = rows.front().value(QStringLiteral("file_name")).toString();
    QFuture<QImage> reading = readInBackground(QDir(m_directory).filePath(fileName));
    QImage image = co_await reading;
    if (!self)
        co_return QImage();
    // A missing or broken file: forget it, the caller downloads again.
    if (image.isNull())
        co_await dropEntry(key);
    co_return image;
}

QCoro::Task<> NetworkImageCache::store(QUrl address, QString key, QByteArray bytes)
{
    QPointer self(this);
    // A picture larger than the whole bound is not written, since trim would evict it straight
    // away.
    if (bytes.size() > m_maxBytes)
        co_return;
    const QString path = filePathOf(key);
    QFuture<bool> writing = writeInBackground(path, bytes);
    const bool written = co_await writing;
    // The row is inserted only after the file has been committed, so a row is written only for a
    // file that exists.
    if (!self || !written || !m_index)
        co_return;
    QVariantMap row;
    row.insert(QStringLiteral("cache_key"), key);
    // The stored address has its secrets masked; the entry is identified by the key, which is
    // hashed from the full address.
    row.insert(QStringLiteral("address"), maskedAddress(address));
    row.insert(QStringLiteral("file_name"), QFileInfo(path).fileName());
    row.insert(QStringLiteral("byte_count"), bytes.size());
    row.insert(QStringLiteral("stored_at"), QDateTime::currentSecsSinceEpoch());
    try {
        // replace makes a second store under the same key overwrite the row and refresh stored_at.
        co_await m_index->insert(table, row, SqliteConnection::OnConflict::replace);
    } catch (const std::exception &e) {
        qDebug() << "picture cache index could not be written:" << e.what();
        co_return;
    }
    // trim runs after each store to bring the folder back within the bound.
    if (self && m_index)
        co_await trim();
}

QCoro::Task<> NetworkImageCache::dropEntry(QString key)
{
    QPointer self(this);
    // The file is removed even when there is no index or the delete fails.
    if (m_index) {
        const QVariantList arguments{key};
        try {
            co_await m_index->execute(QStringLiteral("DELETE FROM cached_images WHERE cache_key = ?"), arguments);
        } catch (const std::exception &e) {
            qDebug() << "picture cache index could not be written:" << e.what();
        }
    }
    if (!self)
        co_return;
    QFuture<bool> removing = removeInBackground(filePathOf(key));
    co_await removing;
}

QCoro::Task<QImage> NetworkImageCache::image(QUrl address)
{
    if (!address.isValid() || address.isEmpty())
        co_return QImage();
    const QString key = keyOf(address);
    // A second request for the same address awaits the first load instead of fetching again.
    if (const std::shared_ptr<Load> running = m_inFlight.value(key)) {
        // The load keeps its picture after this cache is gone; a copy, so no waiter empties it.
        QFuture<void> done = running->done;
        co_await done;
        co_return QImage(running->image);
    }
    QPointer self(this);
    auto load = std::make_shared<Load>();
    // The future is taken before the load is published in m_inFlight, so anyone who finds the load
    // there can await it.
    load->done = load->promise.future();
    load->promise.start();
    m_inFlight.insert(key, load);
    std::exception_ptr failure;
    try {
        load->image = co_await fetch(address, key);
    } catch (...) {
        failure = std::current_exception();
    }
    // The entry is removed only while the cache still exists; otherwise m_inFlight has gone with
    // it.
    if (self)
        m_inFlight.remove(key);
    // finish runs on failure too, so waiters resume; they then copy whatever image the load holds,
    // which is null after a failure.
    load->promise.finish();
    if (failure)
        std::rethrow_exception(failure);
    co_return QImage(load->image);
}

QCoro::Task<QImage> NetworkImageCache::fetch(QUrl address, QString key)
{
    QPointer self(this);
    // false means the cache is off; the picture is still downloaded.
    const bool caching = co_await openIndex();
    if (!self)
        co_return QImage();
    if (caching) {
        QImage cached = co_await cachedImage(key);
        if (!self)
            co_return QImage();
        if (!cached.isNull())
            co_return cached;
    }
    QByteArray bytes;
    try {
        bytes = co_await m_downloader->download(address);
    } catch (const std::exception &e) {
        if (self)
            qDebug() << "picture not loaded:" << maskedAddress(address) << e.what();
        co_return QImage();
    }
    if (!self)
        co_return QImage();
    QFuture<QImage> decoding = decodeInBackground(bytes);
    QImage image = co_await decoding;
    if (!self)
        co_return QImage();
    if (image.isNull()) {
        qDebug() << "picture not loaded:" << maskedAddress(address) << "the bytes are not a picture";
        co_return QImage();
    }
    // The downloaded bytes are stored, not the decoded image, so the file keeps the server's
    // encoding.
    if (caching)
        co_await store(address, key, bytes);
    co_return image;
}

// Opens the index first, so even a cache that is still closed loses the entry; the file is removed
// even when the index is unavailable.
QCoro::Task<> NetworkImageCache::evict(QUrl address)
{
    QPointer self(this);
    const QString key = keyOf(address);
    co_await openIndex();
    if (!self)
        co_return;
    co_await dropEntry(key);
}

} // namespace quelmar
