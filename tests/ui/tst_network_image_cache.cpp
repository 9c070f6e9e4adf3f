// The picture cache against a picture server on loopback: hits, eviction, broken files,
// an index that cannot be opened, and secrets kept out of the index and the log.
#include "module/network_image_cache.h"
#include "module/network_image_downloader.h"
#include "module/network_image_provider.h"
#include "plugins/qt_sqlite_database.h"
#include "sample_jpeg.h"

#include <QHttpServer>
#include <QHttpServerResponse>
#include <QImage>
#include <QMutex>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <optional>

using namespace quelmar;

namespace {

// Encodes an 8×8 picture of one colour through encodedImage; the tests read pixel (2, 2) to tell
// which route served a picture.
QByteArray pngOf(QColor colour)
{
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(colour);
    return encodedImage(image);
}

// Guards logLines, since the message handler may be called from any thread.
QMutex logMutex;
// Null when no test is collecting; keepLog then drops every message.
QStringList *logLines = nullptr;
void keepLog(QtMsgType, const QMessageLogContext &, const QString &message)
{
    QMutexLocker lock(&logMutex);
    if (logLines)
        logLines->append(message);
}

const QString secret = QStringLiteral("S3CRET-api-key-42");

// Writes the result into *out when the lookup finishes, so several lookups can run at once and the
// test can poll which ones are done; *out must outlive the task.
QCoro::Task<> loadInto(NetworkImageCache *cache, QUrl url, std::optional<QImage> *out)
{
    *out = co_await cache->image(url);
}

} // namespace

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
    void failedDownloadsGiveNoPicture_data();
    void failedDownloadsGiveNoPicture();
    void secretsStayOutOfTheIndexAndTheLog();
    void providerSourcesCarryTheAddressExactly();

private:
    QUrl address(const QString &path, const QString &query = QString()) const;
    std::unique_ptr<NetworkImageCache> makeCache(const QString &folder, SqliteDatabase *database = nullptr);
    QImage load(NetworkImageCache &cache, const QUrl &url);
    int hits(const QString &path) const { return m_hits.value(path); }
    std::vector<QStringList> indexRows(const QString &folder) const;

    // Serves the four routes set up in initTestCase on loopback.
    QHttpServer m_server;
    quint16 m_port = 0;
    // Requests per URL path, cleared before each test, so a test can tell a download from a cache
    // hit.
    QHash<QString, int> m_hits;
    QtSqliteDatabase m_sqlite;
    // Replaced before each test, which removes the previous folder, so no test finds pictures
    // cached by another.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void NetworkImageCacheTest::initTestCase()
{
    // Each route bumps the counter for its own path before answering.
    auto count = [this](const QHttpServerRequest &request) { ++m_hits[request.url().path()]; };
    m_server.route(QStringLiteral("/red"), [count](const QHttpServerRequest &request) {
        count(request);
        return QHttpServerResponse(QByteArrayLiteral("image/png"), pngOf(Qt::red));
    });
    m_server.route(QStringLiteral("/getItemImage"), [count](const QHttpServerRequest &request) {
        count(request);
        return QHttpServerResponse(QByteArrayLiteral("image/png"), pngOf(Qt::blue));
    });
    m_server.route(QStringLiteral("/text"), [count](const QHttpServerRequest &request) {
        count(request);
        return QHttpServerResponse(QByteArrayLiteral("text/plain"), QByteArrayLiteral("not a picture"));
    });
    m_server.route(QStringLiteral("/missing"), [count](const QHttpServerRequest &request) {
        count(request);
        return QHttpServerResponse(QHttpServerResponse::StatusCode::NotFound);
    });
    // Listens on any free port; 0 means listening failed.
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
    // A null database gives a cache that has no index and downloads every time, as the "no
    // database service" case expects.
    return std::make_unique<NetworkImageCache>(std::make_shared<NetworkImageDownloader>(5000), database, folder);
}

QImage NetworkImageCacheTest::load(NetworkImageCache &cache, const QUrl &url)
{
    // Blocks in a nested event loop until the task finishes, which also lets the in-process server
    // answer.
    return QCoro::waitFor(cache.image(url));
}

std::vector<QStringList> NetworkImageCacheTest::indexRows(const QString &folder) const
{
    std::vector<QStringList> rows;
    {
        // Opens the index through its own connection, independent of the cache's. The block
        // destroys the connection and query before removeDatabase, which needs no copies still
        // alive.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("inspect"));
        db.setDatabaseName(QDir(folder).filePath(QStringLiteral("index.sqlite")));
        // If the index cannot be opened, no rows are returned.
        if (db.open()) {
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
        auto cache = makeCache(folder, &m_sqlite);
        QImage first = load(*cache, address(QStringLiteral("/red")));
        QCOMPARE(first.pixelColor(2, 2), QColor(Qt::red));
        QVERIFY(cache->isCaching());
        QCOMPARE(load(*cache, address(QStringLiteral("/red"))).pixelColor(2, 2), QColor(Qt::red));
        // The second load was served without a request.
        QCOMPARE(hits(QStringLiteral("/red")), 1);
    }
    // A later run finds it on disk.
    auto again = makeCache(folder, &m_sqlite);
    QCOMPARE(load(*again, address(QStringLiteral("/red"))).pixelColor(2, 2), QColor(Qt::red));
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
    // The tasks are kept in loads so they live until they finish.
    std::vector<QCoro::Task<>> loads;
    for (auto &image : images)
        loads.push_back(loadInto(cache.get(), url, &image));
    QTRY_VERIFY(std::all_of(images.begin(), images.end(), [](const auto &i) { return i.has_value(); }));
    // One request serves all three, even without an index and even when the download fails.
    QCOMPARE(hits(path), 1);
    const bool found = path == u"/red";
    for (const auto &image : images) {
        QCOMPARE(image->isNull(), !found);
        if (found)
            QCOMPARE(image->pixelColor(2, 2), QColor(Qt::red));
    }
    // A row is stored only when there is an index and the picture arrived.
    QCOMPARE(indexRows(folder).size(), size_t(caching && found ? 1 : 0));
    // A request after the shared one finished loads on its own: from the disk, or downloaded again.
    load(*cache, url);
    // A cached picture comes from disk, so the count stays at 1; otherwise a second download makes
    // it 2.
    QCOMPARE(hits(path), caching && found ? 1 : 2);
}

void NetworkImageCacheTest::evictionDropsFileAndRowAndDownloadsAgain()
{
    const QString folder = m_dir->filePath(QStringLiteral("images"));
    auto cache = makeCache(folder, &m_sqlite);
    const QUrl red = address(QStringLiteral("/red"));
    // Same path, different query, so it gets its own entry and key.
    const QUrl other = address(QStringLiteral("/red"), QStringLiteral("v=2"));
    load(*cache, red);
    load(*cache, other);
    // The stored file is named after the key plus ".img", inside the cache folder.
    const QString file = QDir(folder).filePath(NetworkImageCache::keyOf(red) + QStringLiteral(".img"));
    QVERIFY(QFile::exists(file));

    // Drops only red's file and row; other's entry stays.
    QCoro::waitFor(cache->evict(red));
    QVERIFY(!QFile::exists(file));
    const auto rows = indexRows(folder);
    QCOMPARE(rows.size(), size_t(1));
    QCOMPARE(rows.front().at(0), NetworkImageCache::keyOf(other));

    QVERIFY(!load(*cache, red).isNull());
    // Three requests to "/red": red, other, then red again after eviction.
    QCOMPARE(hits(QStringLiteral("/red")), 3);
    load(*cache, other);
    // other is still cached, so the count stays at 3.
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
    const QString file = QDir(folder).filePath(NetworkImageCache::keyOf(red) + QStringLiteral(".img"));
    if (remove) {
        QVERIFY(QFile::remove(file));
    } else {
        QFile junk(file);
        QVERIFY(junk.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Junk that will not decode as a picture.
        junk.write("\x89PNG broken");
    }
    QCOMPARE(load(*cache, red).pixelColor(2, 2), QColor(Qt::red));
    // The broken or missing file counts as a miss and the picture is downloaded again.
    QCOMPARE(hits(QStringLiteral("/red")), 2);
    // Stored again, whole.
    QVERIFY(!QImage(file).isNull());
    QCOMPARE(indexRows(folder).size(), size_t(1));
}

void NetworkImageCacheTest::indexThatCannotBeOpenedMeansNoCaching_data()
{
    QTest::addColumn<QString>("why");
    QTest::newRow("no database service") << "service";
    QTest::newRow("index file is not a database") << "junk";
    QTest::newRow("cache folder is a file") << "folder";
}

void NetworkImageCacheTest::indexThatCannotBeOpenedMeansNoCaching()
{
    QFETCH(QString, why);
    QString folder = m_dir->filePath(QStringLiteral("images"));
    SqliteDatabase *database = &m_sqlite;
    // "junk" fills index.sqlite with 4096 'x' bytes so it is no database; "folder" puts a plain
    // file where the cache folder would be.
    if (why == u"service") {
        database = nullptr;
    } else if (why == u"junk") {
        QDir().mkpath(folder);
        QFile junk(QDir(folder).filePath(QStringLiteral("index.sqlite")));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write(QByteArray(4096, 'x'));
    } else {
        QFile file(folder);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    auto cache = makeCache(folder, database);
    QCOMPARE(load(*cache, address(QStringLiteral("/red"))).pixelColor(2, 2), QColor(Qt::red));
    QCOMPARE(load(*cache, address(QStringLiteral("/red"))).pixelColor(2, 2), QColor(Qt::red));
    QVERIFY(!cache->isCaching());
    // Without an index, each load downloads again.
    QCOMPARE(hits(QStringLiteral("/red")), 2);
    // Evicting from a cache that is not caching must still run to its end.
    QCoro::waitFor(cache->evict(address(QStringLiteral("/red"))));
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
    // A failed download leaves no row behind.
    QVERIFY(indexRows(folder).empty());
}

void NetworkImageCacheTest::secretsStayOutOfTheIndexAndTheLog()
{
    const QString folder = m_dir->filePath(QStringLiteral("images"));
    QStringList lines;
    {
        // The collection list is set under the mutex before the handler is installed and cleared
        // after it is restored.
        QMutexLocker lock(&logMutex);
        logLines = &lines;
    }
    const QtMessageHandler previous = qInstallMessageHandler(keepLog);
    {
        auto cache = makeCache(folder, &m_sqlite);
        const QString query = QStringLiteral("email=shop%40example.com&apiKey=") + secret + QStringLiteral("&itemCode=A1&v=3");
        QVERIFY(!load(*cache, address(QStringLiteral("/getItemImage"), query)).isNull());
        // A failure is logged with the address, masked.
        QVERIFY(load(*cache, address(QStringLiteral("/missing"), QStringLiteral("email=shop%40example.com&apiKey=") + secret)).isNull());
        // The credentials are no part of the entry: another key finds the same picture, a new date does not.
        load(*cache, address(QStringLiteral("/getItemImage"),
                             QStringLiteral("email=other%40example.com&apiKey=other&itemCode=A1&v=3")));
        QCOMPARE(hits(QStringLiteral("/getItemImage")), 1);
        // Appending "4" turns "v=3" into "v=34", a new entry, so the count reaches 2.
        load(*cache, address(QStringLiteral("/getItemImage"), query + QStringLiteral("4")));
        QCOMPARE(hits(QStringLiteral("/getItemImage")), 2);
    }
    qInstallMessageHandler(previous);
    {
        QMutexLocker lock(&logMutex);
        logLines = nullptr;
    }

    const auto rows = indexRows(folder);
    // Two rows, for v=3 and v=34; the failed "/missing" load stored none.
    QCOMPARE(rows.size(), size_t(2));
    for (const QStringList &row : rows)
        QVERIFY2(!row.join(u' ').contains(secret), qPrintable(row.join(u' ')));
    for (const QStringList &row : rows) {
        // The email's local part ("shop") is also kept out of every stored column.
        QVERIFY2(!row.join(u' ').contains(QStringLiteral("shop")), qPrintable(row.join(u' ')));
        // The file_name column is always the cache_key plus ".img".
        QCOMPARE(row.at(2), row.at(0) + QStringLiteral(".img"));
    }
    // The stored address masks the credentials as "***" but keeps the other parameters.
    QVERIFY(rows.front().at(1).contains(QStringLiteral("apiKey=***")));
    QVERIFY(rows.front().at(1).contains(QStringLiteral("email=***")));
    QVERIFY(rows.front().at(1).contains(QStringLiteral("itemCode=A1")));
    // The raw file bytes are scanned as well, not just what the query returns.
    QFile index(QDir(folder).filePath(QStringLiteral("index.sqlite")));
    QVERIFY(index.open(QIODevice::ReadOnly));
    const QByteArray indexBytes = index.readAll();
    QVERIFY(!indexBytes.contains(secret.toUtf8()));
    QVERIFY(!indexBytes.contains("example.com"));

    // The failure's address reached the log only in masked form.
    QVERIFY(lines.join(u'\n').contains(QStringLiteral("apiKey=***")));
    QVERIFY2(!lines.join(u'\n').contains(secret), qPrintable(lines.join(u'\n')));
    QVERIFY2(!lines.join(u'\n').contains(QStringLiteral("example.com")), qPrintable(lines.join(u'\n')));
}

void NetworkImageCacheTest::providerSourcesCarryTheAddressExactly()
{
    // The address has an encoded '+', a '/' and a Thai letter in its query, plus a fragment, all
    // of which must survive the round trip.
    const QString url = QStringLiteral("http://127.0.0.1:9/getItemThumbnail?itemCode=A%2B1/ข&v=2#x");
    const QString source = NetworkImageProvider::sourceOf(url);
    // The prefix is 17 characters long, so mid(17) is the id part that follows it.
    QVERIFY(source.startsWith(QStringLiteral("image://netimage/")));
    QVERIFY(!source.mid(17).contains(u'/'));
    // addressOf turns the id back into exactly the original URL.
    QCOMPARE(NetworkImageProvider::addressOf(source.mid(17)), QUrl(url));
    // An empty address gives an empty source, and an id that cannot be read back gives an empty
    // URL.
    QVERIFY(NetworkImageProvider::sourceOf(QString()).isEmpty());
    QVERIFY(NetworkImageProvider::addressOf(QStringLiteral("***")).isEmpty());
}

QTEST_GUILESS_MAIN(NetworkImageCacheTest)
#include "tst_network_image_cache.moc"
