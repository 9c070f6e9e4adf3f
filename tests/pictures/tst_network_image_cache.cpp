// The picture cache against a picture server on loopback: hits, eviction, broken files, an
// index that cannot be read or opened, files left behind, the size bound, and secrets kept out
// of the index and the log while telling one company's pictures from another's.
#include "pictures/network_image_cache.h"
#include "pictures/network_image_downloader.h"
#include "pictures/network_image_provider.h"
#include "plugins/qt_sqlite_database.h"
#include "sample_jpeg.h"

#include <QHttpServer>
#include <QHttpServerResponse>
#include <QImage>
#include <QMutex>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

#include <algorithm>
#include <optional>

using namespace quelmar;

namespace {

// Fills an 8×8 image with one colour, so a test can read pixel (2, 2) to tell which server route,
// and so which company's picture, it got.
QByteArray pngOf(QColor colour)
{
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(colour);
    return encodedImage(image);
}

// Guards logLines, because a message handler can be called from any thread; while logLines is
// null, keepLog drops every message.
QMutex logMutex;
QStringList *logLines = nullptr;
// Keeps each message and does not pass it on to the previous handler, so nothing is printed while
// it is installed.
void keepLog(QtMsgType, const QMessageLogContext &, const QString &message)
{
    QMutexLocker lock(&logMutex);
    if (logLines)
        logLines->append(message);
}

// A token unlikely to appear by chance, searched for in the index rows, the raw index file and the
// captured log.
const QString secret = QStringLiteral("S3CRET-api-key-42");

/** A picture of some 50 KB (noise does not compress), the same bytes every time. */
const QByteArray &bigPicture()
{
    // Built once and reused, so every /big address serves byte-identical content of one fixed
    // size, which filesStayWithinTheBound uses as its unit.
    static const QByteArray bytes = [] {
        QImage image(128, 128, QImage::Format_RGB32);
        quint32 seed = 7;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // A linear congruential step from the fixed seed 7, so the noise, and so the
                // encoded size, is the same on every run.
                seed = seed * 1664525u + 1013904223u;
                image.setPixel(x, y, seed >> 8);
            }
        }
        return encodedImage(image);
    }();
    return bytes;
}

// Writes into an optional so a caller can poll has_value(): an empty optional means the load has
// not finished, while a null image means it finished without a picture. The address is taken by
// value so it stays valid while the coroutine is suspended.
QCoro::Task<> loadInto(NetworkImageCache *cache, QUrl url, std::optional<QImage> *out)
{
    *out = co_await cache->image(url);
}

} // namespace

// One loopback server serves every test. init() resets the per-path hit counts and gives each test
// a fresh temporary folder.
class NetworkImageCacheTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void aPictureIsDownloadedOnceAndKeptOnDisk();
    void concurrentRequestsShareOneDownload_data();
    void concurrentRequestsShareOneDownload();
    void evictionDropsFileAndRowAndDownloadsAgain();
    void brokenOrMissingFileIsAMiss_data();
    void brokenOrMissingFileIsAMiss();
    void indexThatCannotBeOpenedMeansNoCaching_data();
    void indexThatCannotBeOpenedMeansNoCaching();
    void unreadableIndexIsMadeAnew_data();
    void unreadableIndexIsMadeAnew();
    void filesLeftBehindGoAtStart();
    void filesStayWithinTheBound();
    void sizeSetting_data();
    void sizeSetting();
    void twoCompaniesPicturesOfTheSameItemAreTwoEntries();
    void failedDownloadsGiveNoPicture_data();
    void failedDownloadsGiveNoPicture();
    void secretsStayOutOfTheIndexAndTheLog();
    void providerSourcesCarryTheAddressExactly();

private:
    QUrl address(const QString &path, const QString &query = QString()) const;
    std::unique_ptr<NetworkImageCache> makeCache(const QString &folder, SqliteDatabase *database = nullptr);
    QImage load(NetworkImageCache &cache, const QUrl &url);
    // Counts requests by path alone; a path never requested gives 0.
    int hits(const QString &path) const { return m_hits.value(path); }
    std::vector<QStringList> indexRows(const QString &folder) const;
    /** The cache file of an address in a cache folder. */
    static QString fileOf(const QString &folder, const QUrl &url)
    {
        // Key plus ".img" is the naming that the secrets test also checks against the file_name
        // column.
        return QDir(folder).filePath(NetworkImageCache::keyOf(url) + QStringLiteral(".img"));
    }

    QHttpServer m_server;
    quint16 m_port = 0;
    // Keyed by path without the query, so /red and /red?v=2 share one count.
    QHash<QString, int> m_hits;
    QtSqliteDatabase m_sqlite;
    // Replaced in init(), which deletes the previous test's folder.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void NetworkImageCacheTest::initTestCase()
{
    // Only the path is counted, never the query, so addresses that differ in their query add to
    // the same total.
    auto count = [this](const QHttpServerRequest &request) { ++m_hits[request.url().path()]; };
    m_server.route(QStringLiteral("/red"), [count](const QHttpServerRequest &request) {
        count(request);
        return QHttpServerResponse(QByteArrayLiteral("image/png"), pngOf(Qt::red));
    });
    // Each company has its own picture of an item.
    m_server.route(QStringLiteral("/getItemImage"), [count](const QHttpServerRequest &request) {
        count(request);
        // Chooses the colour from the email parameter, so two addresses that differ only in their
        // credentials get different pictures.
        const bool shop = QUrlQuery(request.url()).queryItemValue(QStringLiteral("email")).startsWith(u"shop");
        return QHttpServerResponse(QByteArrayLiteral("image/png"), pngOf(shop ? Qt::blue : Qt::green));
    });
    // Any last segment gets the same bytes, giving distinct addresses, and so distinct cache
    // entries, of equal size.
    m_server.route(QStringLiteral("/big/<arg>"), [count](const QString &, const QHttpServerRequest &request) {
        count(request);
        return QHttpServerResponse(QByteArrayLiteral("image/png"), bigPicture());
    });
    m_server.route(QStringLiteral("/text"), [count](const QHttpServerRequest &request) {
        count(request);
        // A successful response that is not a picture.
        return QHttpServerResponse(QByteArrayLiteral("text/plain"), QByteArrayLiteral("not a picture"));
    });
    m_server.route(QStringLiteral("/missing"), [count](const QHttpServerRequest &request) {
        count(request);
        return QHttpServerResponse(QHttpServerResponse::StatusCode::NotFound);
    });
    // Returns the chosen port, or 0 if listening failed.
    m_port = m_server.listen(QHostAddress::LocalHost);
    QVERIFY(m_port != 0);
}

void NetworkImageCacheTest::init()
{
    m_hits.clear();
    m_dir = std::make_unique<QTemporaryDir>();
}

QUrl NetworkImageCacheTest::address(const QString &path, const QString &query) const
{
    QUrl url(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path));
    if (!query.isEmpty())
        url.setQuery(query);
    return url;
}

std::unique_ptr<NetworkImageCache> NetworkImageCacheTest::makeCache(const QString &folder, SqliteDatabase *database)
{
    // A null database means the cache has no index service.
    return std::make_unique<NetworkImageCache>(std::make_shared<NetworkImageDownloader>(5000), database, folder);
}

QImage NetworkImageCacheTest::load(NetworkImageCache &cache, const QUrl &url)
{
    // waitFor runs the event loop until the task ends; the server lives on this same thread, so it
    // can answer only while the loop runs.
    return QCoro::waitFor(cache.image(url));
}

std::vector<QStringList> NetworkImageCacheTest::indexRows(const QString &folder) const
{
    std::vector<QStringList> rows;
    {
        // Uses its own connection name so it does not clash with the default connection or the
        // cache's own. The braces end the handle and the query before removeDatabase, which Qt
        // expects when a connection is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("inspect"));
        db.setDatabaseName(QDir(folder).filePath(QStringLiteral("index.sqlite")));
        // An index that cannot be opened gives no rows.
        if (db.open()) {
            // Column order fixes the row layout used by every test: 0 is the key, 1 the address, 2
            // the file name.
            QSqlQuery query(QStringLiteral("SELECT cache_key, address, file_name FROM cached_images"), db);
            while (query.next())
                rows.push_back({query.value(0).toString(), query.value(1).toString(), query.value(2).toString()});
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("inspect"));
    return rows;
}

void NetworkImageCacheTest::aPictureIsDownloadedOnceAndKeptOnDisk()
{
    const QString folder = m_dir->filePath(QStringLiteral("images"));
    {
        // The scope destroys the first cache before a second one opens the same folder.
        auto cache = makeCache(folder, &m_sqlite);
        QImage first = load(*cache, address(QStringLiteral("/red")));
        QCOMPARE(first.pixelColor(2, 2), QColor(Qt::red));
        QVERIFY(cache->isCaching());
        QCOMPARE(load(*cache, address(QStringLiteral("/red"))).pixelColor(2, 2), QColor(Qt::red));
        // One hit for two loads: the second load was served without a download.
        QCOMPARE(hits(QStringLiteral("/red")), 1);
    }
    // A later run finds it on disk.
    auto again = makeCache(folder, &m_sqlite);
    QCOMPARE(load(*again, address(QStringLiteral("/red"))).pixelColor(2, 2), QColor(Qt::red));
    // A new cache on the same folder still needs no download, so the picture came from disk.
    QCOMPARE(hits(QStringLiteral("/red")), 1);
    QCOMPARE(indexRows(folder).size(), size_t(1));
}

void NetworkImageCacheTest::concurrentRequestsShareOneDownload_data()
{
    QTest::addColumn<bool>("caching");
    QTest::addColumn<QString>("path");
    QTest::newRow("cached picture") << true << "/red";
    QTest::newRow("no index") << false << "/red";
    QTest::newRow("picture that fails") << true << "/missing";
}

void NetworkImageCacheTest::concurrentRequestsShareOneDownload()
{
    QFETCH(bool, caching);
    QFETCH(QString, path);
    const QString folder = m_dir->filePath(QStringLiteral("images"));
    auto cache = makeCache(folder, caching ? &m_sqlite : nullptr);
    const QUrl url = address(path);
    // Three views of item info ask for the same thumbnail at once.
    std::vector<std::optional<QImage>> images(3);
    std::vector<QCoro::Task<>> loads;
    for (auto &image : images)
        loads.push_back(loadInto(cache.get(), url, &image));
    QTRY_VERIFY(std::all_of(images.begin(), images.end(), [](const auto &i) { return i.has_value(); }));
    // One request even for a failing address and even without an index: concurrent callers wait on
    // one download.
    QCOMPARE(hits(path), 1);
    const bool found = path == u"/red";
    for (const auto &image : images) {
        QCOMPARE(image->isNull(), !found);
        if (found)
            QCOMPARE(image->pixelColor(2, 2), QColor(Qt::red));
    }
    // A row exists only when there is an index and the download gave a picture.
    QCOMPARE(indexRows(folder).size(), size_t(caching && found ? 1 : 0));
    // A request after the shared one finished loads on its own: from the disk, or downloaded again.
    load(*cache, url);
    // Only a stored picture avoids a new download; neither a failure nor a picture that was never
    // stored is remembered.
    QCOMPARE(hits(path), caching && found ? 1 : 2);
}

void NetworkImageCacheTest::evictionDropsFileAndRowAndDownloadsAgain()
{
    const QString folder = m_dir->filePath(QStringLiteral("images"));
    auto cache = makeCache(folder, &m_sqlite);
    const QUrl red = address(QStringLiteral("/red"));
    // Same path with a different query: a separate entry, but the same hit counter.
    const QUrl other = address(QStringLiteral("/red"), QStringLiteral("v=2"));
    load(*cache, red);
    load(*cache, other);
    const QString file = fileOf(folder, red);
    QVERIFY(QFile::exists(file));

    QCoro::waitFor(cache->evict(red));
    QVERIFY(!QFile::exists(file));
    const auto rows = indexRows(folder);
    QCOMPARE(rows.size(), size_t(1));
    // Only the evicted address's row went; the other entry is untouched.
    QCOMPARE(rows.front().at(0), NetworkImageCache::keyOf(other));

    QVERIFY(!load(*cache, red).isNull());
    // Hits so far are red, the other address, and red again after eviction, making 3.
    QCOMPARE(hits(QStringLiteral("/red")), 3);
    load(*cache, other);
    // The other entry still comes from the cache, so the count stays at 3.
    QCOMPARE(hits(QStringLiteral("/red")), 3);
}

void NetworkImageCacheTest::brokenOrMissingFileIsAMiss_data()
{
    QTest::addColumn<bool>("remove");
    QTest::newRow("file overwritten with junk") << false;
    QTest::newRow("file deleted behind the index") << true;
}

void NetworkImageCacheTest::brokenOrMissingFileIsAMiss()
{
    QFETCH(bool, remove);
    const QString folder = m_dir->filePath(QStringLiteral("images"));
    auto cache = makeCache(folder, &m_sqlite);
    const QUrl red = address(QStringLiteral("/red"));
    load(*cache, red);
    const QString file = fileOf(folder, red);
    if (remove) {
        QVERIFY(QFile::remove(file));
    } else {
        // The file closes when this block ends, so the junk is on disk before the next load.
        QFile junk(file);
        QVERIFY(junk.open(QIODevice::WriteOnly | QIODevice::Truncate));
        junk.write("\x89PNG broken");
    }
    QCOMPARE(load(*cache, red).pixelColor(2, 2), QColor(Qt::red));
    // The broken or missing file caused a second download instead of an error.
    QCOMPARE(hits(QStringLiteral("/red")), 2);
    // Stored again, whole.
    QVERIFY(!QImage(file).isNull());
    // Storing the picture again did not add a second row.
    QCOMPARE(indexRows(folder).size(), size_t(1));
}

void NetworkImageCacheTest::indexThatCannotBeOpenedMeansNoCaching_data()
{
    QTest::addColumn<QString>("why");
    QTest::newRow("no database service") << "service";
    QTest::newRow("cache folder is a file") << "folder";
    QTest::newRow("index is a folder") << "index folder";
}

void NetworkImageCacheTest::indexThatCannotBeOpenedMeansNoCaching()
{
    QFETCH(QString, why);
    QString folder = m_dir->filePath(QStringLiteral("images"));
    SqliteDatabase *database = &m_sqlite;
    if (why == u"service") {
        database = nullptr;
    } else if (why == u"index folder") {
        // A directory named like the index file, which SQLite cannot open as a database.
        QVERIFY(QDir().mkpath(QDir(folder).filePath(QStringLiteral("index.sqlite"))));
    } else {
        // A plain file where the cache folder should be, so the folder cannot be made.
        QFile file(folder);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    auto cache = makeCache(folder, database);
    QCOMPARE(load(*cache, address(QStringLiteral("/red"))).pixelColor(2, 2), QColor(Qt::red));
    QCOMPARE(load(*cache, address(QStringLiteral("/red"))).pixelColor(2, 2), QColor(Qt::red));
    QVERIFY(!cache->isCaching());
    // Pictures are still shown, but each load downloads again.
    QCOMPARE(hits(QStringLiteral("/red")), 2);
    // Eviction with no index is still expected to complete.
    QCoro::waitFor(cache->evict(address(QStringLiteral("/red"))));
}

void NetworkImageCacheTest::unreadableIndexIsMadeAnew_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("index file is not a database") << "junk";
    QTest::newRow("a table of another shape") << "shape";
    QTest::newRow("index cut short") << "cut";
}

// Once the index cannot be read, every start used to download every picture until someone
// deleted the file; now the cache starts empty, and its old files go with the old index.
void NetworkImageCacheTest::unreadableIndexIsMadeAnew()
{
    QFETCH(QString, damage);
    const QString folder = m_dir->filePath(QStringLiteral("images"));
    const QString indexPath = QDir(folder).filePath(QStringLiteral("index.sqlite"));
    const QUrl red = address(QStringLiteral("/red"));
    const QString oldFile = fileOf(folder, address(QStringLiteral("/big/0")));
    {
        auto cache = makeCache(folder, &m_sqlite);
        // Enough rows that cutting the file short loses pages the rows live on.
        for (int i = 0; i < 40; ++i)
            load(*cache, address(QStringLiteral("/big/%1").arg(i), QStringLiteral("pad=") + QString(400, u'p')));
        // This address has no query, so its file is the oldFile checked later.
        load(*cache, address(QStringLiteral("/big/0")));
        QVERIFY(QFile::exists(oldFile));
    }
    if (damage == u"junk") {
        QFile junk(indexPath);
        QVERIFY(junk.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // 4096 bytes that do not form an SQLite file.
        junk.write(QByteArray(4096, 'x'));
    } else if (damage == u"shape") {
        QVERIFY(QFile::remove(indexPath));
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("shape"));
        db.setDatabaseName(indexPath);
        QVERIFY(db.open());
        // The table name the cache reads, but without the columns it selects.
        QVERIFY(QSqlQuery(QStringLiteral("CREATE TABLE cached_images (url TEXT)"), db).isActive());
        db.close();
        // The handle is dropped before removeDatabase, or the connection would still be in use.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("shape"));
    } else {
        QFile index(indexPath);
        QVERIFY(index.size() > 8192);
        // Halving the size cuts off pages that rows are stored on.
        QVERIFY(index.resize(index.size() / 2));
    }
    const int before = hits(QStringLiteral("/red"));
    {
        auto cache = makeCache(folder, &m_sqlite);
        QCOMPARE(load(*cache, red).pixelColor(2, 2), QColor(Qt::red));
        // The cache made a new index rather than turning caching off.
        QVERIFY(cache->isCaching());
        QCOMPARE(load(*cache, red).pixelColor(2, 2), QColor(Qt::red));
        QCOMPARE(hits(QStringLiteral("/red")), before + 1);
    }
    const auto rows = indexRows(folder);
    QCOMPARE(rows.size(), size_t(1));
    QCOMPARE(rows.front().at(0), NetworkImageCache::keyOf(red));
    // The old index's files are deleted with it.
    QVERIFY(!QFile::exists(oldFile));
    // The next start finds the new index whole.
    auto again = makeCache(folder, &m_sqlite);
    load(*again, red);
    // A third cache reads the new index and needs no download.
    QCOMPARE(hits(QStringLiteral("/red")), before + 1);
}

// A run killed between writing a file and its row leaves the file behind; one killed in an
// eviction, likewise. They go at the next start; rows whose file is gone go too.
void NetworkImageCacheTest::filesLeftBehindGoAtStart()
{
    const QString folder = m_dir->filePath(QStringLiteral("images"));
    const QUrl kept = address(QStringLiteral("/red"));
    const QUrl lost = address(QStringLiteral("/big/1"));
    {
        auto cache = makeCache(folder, &m_sqlite);
        load(*cache, kept);
        load(*cache, lost);
    }
    const QDir dir(folder);
    // Removing the picture's file leaves its row pointing at nothing.
    QVERIFY(QFile::remove(fileOf(folder, lost)));
    // Names in the cache's own pattern, one with an extra suffix, with no row in the index.
    const QStringList leftBehind = {QStringLiteral("0123abcd.img"), QStringLiteral("0123abcd.img.Xy12Zq")};
    for (const QString &name : leftBehind) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bigPicture());
    }
    // Not ours: stays.
    QFile other(dir.filePath(QStringLiteral("notes.txt")));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.close();

    auto cache = makeCache(folder, &m_sqlite);
    QCOMPARE(load(*cache, kept).pixelColor(2, 2), QColor(Qt::red));
    // Still one hit: the kept picture came from disk.
    QCOMPARE(hits(QStringLiteral("/red")), 1);
    for (const QString &name : leftBehind)
        QVERIFY2(!QFile::exists(dir.filePath(name)), qPrintable(name));
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("notes.txt"))));
    const auto rows = indexRows(folder);
    QCOMPARE(rows.size(), size_t(1));
    // The row whose file was removed is gone too.
    QCOMPARE(rows.front().at(0), NetworkImageCache::keyOf(kept));
}

void NetworkImageCacheTest::filesStayWithinTheBound()
{
    const QString folder = m_dir->filePath(QStringLiteral("images"));
    const qint64 picture = bigPicture().size();
    const QDir dir(folder);
    const auto bigFile = [&](int i) { return fileOf(folder, address(QStringLiteral("/big/%1").arg(i))); };
    {
        auto cache = makeCache(folder, &m_sqlite);
        // A bound of 3.5 pictures: after five loads only three fit, since 4 × picture > 3.5 ×
        // picture, so the two oldest, 0 and 1, are dropped.
        cache->setMaxBytes(picture * 3 + picture / 2);
        for (int i = 0; i < 5; ++i)
            QVERIFY(!load(*cache, address(QStringLiteral("/big/%1").arg(i))).isNull());
        // The oldest went first.
        QCOMPARE(indexRows(folder).size(), size_t(3));
        QVERIFY(!QFile::exists(bigFile(0)));
        QVERIFY(!QFile::exists(bigFile(1)));
        for (int i = 2; i < 5; ++i)
            QVERIFY(QFile::exists(bigFile(i)));
        load(*cache, address(QStringLiteral("/big/4")));
        // Picture 4 is still stored, so it needs no new download.
        QCOMPARE(hits(QStringLiteral("/big/4")), 1);
        load(*cache, address(QStringLiteral("/big/0")));
        // Picture 0 was evicted, so it is downloaded a second time and becomes the newest big
        // picture.
        QCOMPARE(hits(QStringLiteral("/big/0")), 2);

        // A picture larger than the bound is shown, not kept.
        cache->setMaxBytes(picture / 2);
        QVERIFY(!load(*cache, address(QStringLiteral("/big/9"))).isNull());
        QVERIFY(!QFile::exists(bigFile(9)));
    }
    // A lower bound at the next start brings the folder within it: the newest picture stays.
    auto cache = makeCache(folder, &m_sqlite);
    // 1.5 pictures holds one big picture plus the small red one; the newest big picture, /big/0,
    // is the one that stays.
    cache->setMaxBytes(picture + picture / 2);
    load(*cache, address(QStringLiteral("/red")));
    QStringList keys;
    for (const QStringList &row : indexRows(folder))
        keys << row.at(0);
    keys.sort();
    QStringList expected = {NetworkImageCache::keyOf(address(QStringLiteral("/red"))),
                            NetworkImageCache::keyOf(address(QStringLiteral("/big/0")))};
    expected.sort();
    QCOMPARE(keys, expected);
    // Files on disk match the rows, which shows the trim deleted files as well as rows.
    QCOMPARE(dir.entryList({QStringLiteral("*.img")}, QDir::Files).size(), 2);
}

void NetworkImageCacheTest::sizeSetting_data()
{
    QTest::addColumn<QString>("stored"); // "<none>" for an absent setting
    QTest::addColumn<qint64>("bytes");
    const qint64 fallback = NetworkImageCache::defaultMaxBytes;
    QTest::newRow("absent") << "<none>" << fallback;
    // Blanks around the number are allowed; the value is in MiB, so 50 × 1024 × 1024 = 52,428,800
    // bytes.
    QTest::newRow("megabytes") << " 50 " << qint64(50) * 1024 * 1024;
    QTest::newRow("zero") << "0" << fallback;
    QTest::newRow("not a number") << "lots" << fallback;
    // 2,000,000 MiB is about 2.1e12 bytes, above a TiB (about 1.1e12), so the default is used.
    QTest::newRow("beyond a terabyte") << "2000000" << fallback;
}

void NetworkImageCacheTest::sizeSetting()
{
    QFETCH(QString, stored);
    QFETCH(qint64, bytes);
    auto cache = makeCache(m_dir->filePath(QStringLiteral("images")), &m_sqlite);
    // A bound that no case expects, so a default result shows that applySizeSetting replaced it
    // instead of leaving it.
    cache->setMaxBytes(1);
    cache->applySizeSetting(stored == u"<none>" ? std::nullopt : std::optional<QString>(stored));
    QCOMPARE(cache->maxBytes(), bytes);
}

// Two companies' pictures of item A1 of the same date: the addresses differ only by the masked
// secrets, and each company must see its own picture.
void NetworkImageCacheTest::twoCompaniesPicturesOfTheSameItemAreTwoEntries()
{
    const QString folder = m_dir->filePath(QStringLiteral("images"));
    const QUrl shop = address(QStringLiteral("/getItemImage"), QStringLiteral("email=shop%40example.com&apiKey=k1&itemCode=A1&v=3"));
    const QUrl other = address(QStringLiteral("/getItemImage"), QStringLiteral("email=other%40example.com&apiKey=k2&itemCode=A1&v=3"));
    // The masked addresses are equal, so the masked address alone cannot tell the two entries
    // apart.
    QCOMPARE(NetworkImageCache::maskedAddress(shop), NetworkImageCache::maskedAddress(other));
    {
        auto cache = makeCache(folder, &m_sqlite);
        QCOMPARE(load(*cache, shop).pixelColor(2, 2), QColor(Qt::blue));
        QCOMPARE(load(*cache, other).pixelColor(2, 2), QColor(Qt::green));
    }
    auto cache = makeCache(folder, &m_sqlite);
    QCOMPARE(load(*cache, shop).pixelColor(2, 2), QColor(Qt::blue));
    QCOMPARE(load(*cache, other).pixelColor(2, 2), QColor(Qt::green));
    // Two hits in all: each company's picture was downloaded once, and the second cache read both
    // from disk.
    QCOMPARE(hits(QStringLiteral("/getItemImage")), 2);
    const auto rows = indexRows(folder);
    QCOMPARE(rows.size(), size_t(2));
    QCOMPARE(rows.at(0).at(1), rows.at(1).at(1)); // one masked address, two entries
}

void NetworkImageCacheTest::failedDownloadsGiveNoPicture_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("404") << "/missing";
    QTest::newRow("not a picture") << "/text";
    QTest::newRow("nobody listening") << "closed";
}

void NetworkImageCacheTest::failedDownloadsGiveNoPicture()
{
    QFETCH(QString, path);
    const QString folder = m_dir->filePath(QStringLiteral("images"));
    auto cache = makeCache(folder, &m_sqlite);
    QUrl url = address(path);
    if (path == u"closed")
        url = QUrl(QStringLiteral("http://127.0.0.1:1/x"));
    QVERIFY(load(*cache, url).isNull());
    // A failed download leaves no row.
    QVERIFY(indexRows(folder).empty());
}

void NetworkImageCacheTest::secretsStayOutOfTheIndexAndTheLog()
{
    const QString folder = m_dir->filePath(QStringLiteral("images"));
    QStringList lines;
    {
        QMutexLocker lock(&logMutex);
        // The pointer is set before the handler is installed, so no message arrives while it is
        // still null.
        logLines = &lines;
    }
    const QtMessageHandler previous = qInstallMessageHandler(keepLog);
    {
        auto cache = makeCache(folder, &m_sqlite);
        const QString query = QStringLiteral("email=shop%40example.com&apiKey=") + secret + QStringLiteral("&itemCode=A1&v=3");
        QVERIFY(!load(*cache, address(QStringLiteral("/getItemImage"), query)).isNull());
        // A failure is logged with the address, masked.
        QVERIFY(load(*cache, address(QStringLiteral("/missing"), QStringLiteral("email=shop%40example.com&apiKey=") + secret)).isNull());
        QVERIFY(!load(*cache, address(QStringLiteral("/getItemImage"), query)).isNull());
        // The repeated address came from the cache.
        QCOMPARE(hits(QStringLiteral("/getItemImage")), 1);
        // Appending "4" turns v=3 into v=34, a new address that is downloaded.
        load(*cache, address(QStringLiteral("/getItemImage"), query + QStringLiteral("4")));
        QCOMPARE(hits(QStringLiteral("/getItemImage")), 2);
    }
    qInstallMessageHandler(previous);
    {
        QMutexLocker lock(&logMutex);
        logLines = nullptr;
    }

    const auto rows = indexRows(folder);
    // Two pictures were stored; the failed address has no row.
    QCOMPARE(rows.size(), size_t(2));
    for (const QStringList &row : rows)
        QVERIFY2(!row.join(u' ').contains(secret), qPrintable(row.join(u' ')));
    for (const QStringList &row : rows) {
        // The email is masked as well, so even its local part is absent from the key, the address
        // and the file name.
        QVERIFY2(!row.join(u' ').contains(QStringLiteral("shop")), qPrintable(row.join(u' ')));
        // The file name comes from the key alone, not from the address.
        QCOMPARE(row.at(2), row.at(0) + QStringLiteral(".img"));
    }
    QVERIFY(rows.front().at(1).contains(QStringLiteral("apiKey=***")));
    QVERIFY(rows.front().at(1).contains(QStringLiteral("email=***")));
    QVERIFY(rows.front().at(1).contains(QStringLiteral("itemCode=A1")));
    QFile index(QDir(folder).filePath(QStringLiteral("index.sqlite")));
    QVERIFY(index.open(QIODevice::ReadOnly));
    const QByteArray indexBytes = index.readAll();
    // Checks the raw bytes of the file, not only what a query returns.
    QVERIFY(!indexBytes.contains(secret.toUtf8()));
    QVERIFY(!indexBytes.contains("example.com"));

    // Shows that the failure was logged, in its masked form.
    QVERIFY(lines.join(u'\n').contains(QStringLiteral("apiKey=***")));
    QVERIFY2(!lines.join(u'\n').contains(secret), qPrintable(lines.join(u'\n')));
    QVERIFY2(!lines.join(u'\n').contains(QStringLiteral("example.com")), qPrintable(lines.join(u'\n')));
}

void NetworkImageCacheTest::providerSourcesCarryTheAddressExactly()
{
    // Percent-encoded plus, a slash, a Thai character and a fragment, all of which must survive
    // the round trip.
    const QString url = QStringLiteral("http://127.0.0.1:9/getItemThumbnail?itemCode=A%2B1/ข&v=2#x");
    const QString source = NetworkImageProvider::sourceOf(url);
    QVERIFY(source.startsWith(QStringLiteral("image://netimage/")));
    QVERIFY(!source.mid(17).contains(u'/'));
    QCOMPARE(NetworkImageProvider::addressOf(source.mid(17)), QUrl(url));
    QVERIFY(NetworkImageProvider::sourceOf(QString()).isEmpty());
    // Text that is not an encoded address gives an empty address.
    QVERIFY(NetworkImageProvider::addressOf(QStringLiteral("***")).isEmpty());
}

QTEST_GUILESS_MAIN(NetworkImageCacheTest)
#include "tst_network_image_cache.moc"
