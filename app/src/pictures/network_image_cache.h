#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace quelmar {

class AppContext;
class ImageDownloader;
class SqliteConnection;
class SqliteDatabase;

/**
 * @brief Pictures by address: downloaded once, kept as files on disk with an index in SQLite.
 *
 * An entry is keyed by a hash of the whole address, secrets included, so two companies'
 * pictures of the same item code and date are two entries. The stored address and every log
 * line have the secret query values (e-mail, API keys, tokens) masked.
 *
 * The cache mends itself when it opens, once a run: an index that cannot be read is removed
 * and made anew, empty; files without a row (a run killed between writing a file and its row)
 * are removed, and rows without a file dropped. The files are kept within a size bound, the
 * oldest going first. A cache file that is missing or does not decode is a miss. When no index
 * can be had at all the cache downloads every time instead. File reads, writes and decoding run
 * off the UI thread. Requests for an address that is already being loaded wait for that load
 * and share its picture: one download and one cache write however many views ask at once.
 */
class NetworkImageCache : public QObject
{
    Q_OBJECT

public:
    /** @param database may be null: no caching then. */
    NetworkImageCache(std::shared_ptr<ImageDownloader> downloader, SqliteDatabase *database, QString directory,
                      QObject *parent = nullptr);
    ~NetworkImageCache() override;

    /** Setting (whole megabytes, MiB) for the most the picture files may take together. */
    static inline const QString sizeSettingKey = QStringLiteral("image_cache_max_megabytes");
    static constexpr qint64 defaultMaxBytes = 200LL * 1024 * 1024;

    /** The run's cache, made on first use in the application's cache folder. */
    static NetworkImageCache &of(AppContext &context);

    /** The size bound of the files; a picture larger than it is shown but not kept. */
    qint64 maxBytes() const { return m_maxBytes; }
    /** A new bound; the files are brought within it at the next store or start. */
    void setMaxBytes(qint64 bytes) { m_maxBytes = bytes; }
    /** Applies the stored text of sizeSettingKey: whole megabytes above 0; anything else keeps the default. */
    void applySizeSetting(const std::optional<QString> &megabytes);

    /** The picture at an address; a null image when it cannot be loaded. */
    QCoro::Task<QImage> image(QUrl address);
    /** Drops the address's file and index row; the next load downloads again. */
    QCoro::Task<> evict(QUrl address);

    /** Whether the index is open (false before first use and when it could not be opened). */
    bool isCaching() const { return m_index != nullptr; }

    /** The index key and file name of an address: a SHA-256 of the whole address, in hex. */
    static QString keyOf(const QUrl &address);
    /** The address with the values of secret query keys (e-mail, API key, token...) replaced by "***". */
    static QUrl withoutSecrets(const QUrl &address);
    /** withoutSecrets() as text, for the index and logs. */
    static QString maskedAddress(const QUrl &address);

Q_SIGNALS:
    void indexSettled();

private:
    enum class IndexState { closed, opening, open, unavailable };
    struct Load;

    /** From the disk or the network, and into the cache; the work one image() request shares. */
    QCoro::Task<QImage> fetch(QUrl address, QString key);
    QCoro::Task<bool> openIndex();
    /** Opens the index file and checks that it reads as our index; fails otherwise. */
    QCoro::Task<std::shared_ptr<SqliteConnection>> openChecked(QString path);
    /** Files without a row go, rows without a file go, then the files are brought within the bound. */
    QCoro::Task<> reconcile();
    /** Drops the oldest entries until the files fit the bound. */
    QCoro::Task<> trim();
    QString filePathOf(const QString &key) const;
    QCoro::Task<QImage> cachedImage(QString key);
    QCoro::Task<> store(QUrl address, QString key, QByteArray bytes);
    QCoro::Task<> dropEntry(QString key);

    std::shared_ptr<ImageDownloader> m_downloader;
    SqliteDatabase *m_database;
    QString m_directory;
    std::shared_ptr<SqliteConnection> m_index;
    IndexState m_state = IndexState::closed;
    QHash<QString, std::shared_ptr<Load>> m_inFlight; // by index key
    qint64 m_maxBytes = defaultMaxBytes;
};

} // namespace quelmar
