#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <memory>

namespace quelmar {

class AppContext;
class ImageDownloader;
class SqliteConnection;
class SqliteDatabase;

/**
 * @brief Pictures by address: downloaded once, kept as files on disk with an index in SQLite.
 *
 * The index key, the file names, the stored address and every log line come from the address
 * with its secret query values (e-mail, API keys, tokens) masked; the request itself carries
 * them. So one picture address is one entry whoever signed in. A cache file that
 * is missing or does not decode is a miss. When the index cannot be opened the cache
 * downloads every time instead. File reads, writes and decoding run off the UI thread.
 * Requests for an address that is already being loaded wait for that load and share its
 * picture: one download and one cache write however many views ask at once.
 */
class NetworkImageCache : public QObject
{
    Q_OBJECT

public:
    /** @param database may be null: no caching then. */
    NetworkImageCache(std::shared_ptr<ImageDownloader> downloader, SqliteDatabase *database, QString directory,
                      QObject *parent = nullptr);
    ~NetworkImageCache() override;

    /** The run's cache, made on first use in the application's cache folder. */
    static NetworkImageCache &of(AppContext &context);

    /** The picture at an address; a null image when it cannot be loaded. */
    QCoro::Task<QImage> image(QUrl address);
    /** Drops the address's file and index row; the next load downloads again. */
    QCoro::Task<> evict(QUrl address);

    /** Whether the index is open (false before first use and when it could not be opened). */
    bool isCaching() const { return m_index != nullptr; }

    /** The index key and file name of an address: a SHA-256 of withoutSecrets(), in hex. */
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
};

} // namespace quelmar
