/*
 * Keeps a JSON list of secure-store entry names in the preferences and retries their removal.
 * note() reads the list, adds a name once and writes it back. settle() tries each named removal,
 * then rewrites the list without the ones that went, reading it again first. read() turns a
 * missing, unparsable or non-array note into an empty list, and writeNote() removes the key
 * instead of storing an empty array.
 */
#include "owed_secret_removals.h"

#include "config/store_access.h"
#include "models/json_model.h"
#include "platform/preferences.h"
#include "platform/secure_store.h"

#include <QDebug>

#include <exception>

namespace quelmar {

namespace {

QCoro::Task<> writeNote(AppContext &context, QStringList entries)
{
    Preferences &prefs = preferencesOf(context);
    // An empty list removes the key, so a fully settled note leaves no setting behind.
    if (entries.isEmpty()) {
        co_await prefs.remove(OwedSecretRemovals::noteKey);
        co_return;
    }
    Json list = Json::array();
    for (const QString &entry : entries)
        list.push_back(entry.toStdString());
    co_await prefs.setString(OwedSecretRemovals::noteKey, QString::fromUtf8(dumpJson(list)));
}

} // namespace

QCoro::Task<QStringList> OwedSecretRemovals::read(AppContext &context)
{
    QStringList entries;
    try {
        const auto text = co_await preferencesOf(context).getString(noteKey);
        if (!text)
            co_return entries;
        const Json list = parseJson(*text);
        if (list.is_array()) {
            for (const Json &entry : list) {
                // Items that are not strings are skipped, so a note of ["a", 3] reads as just "a".
                if (entry.is_string())
                    entries.append(QString::fromStdString(entry.get<std::string>()));
            }
        }
    } catch (const std::exception &e) {
        qWarning() << "the note of secrets to remove could not be read:" << e.what();
    }
    co_return entries;
}

QCoro::Task<> OwedSecretRemovals::note(AppContext &context, QString entry)
{
    QStringList entries = co_await read(context);
    // An entry already noted is not written again, so noting one name twice keeps one copy.
    if (entries.contains(entry))
        co_return;
    entries.append(entry);
    try {
        co_await writeNote(context, entries);
    } catch (const std::exception &e) {
        qWarning() << "a secret that could not be removed could not be noted either:" << entry << e.what();
    }
}

QCoro::Task<> OwedSecretRemovals::settle(AppContext &context)
{
    const QStringList owed = co_await read(context);
    if (owed.isEmpty())
        co_return;
    QStringList removed;
    for (const QString &entry : owed) {
        try {
            co_await secureStoreOf(context).remove(entry);
            removed.append(entry);
        } catch (const std::exception &e) {
            qInfo() << "a secret left by an earlier removal is still in the secure store:" << entry << e.what();
        }
    }
    // When nothing could be removed, the note is already right and is not written.
    if (removed.isEmpty())
        co_return;
    // What was noted meanwhile stays noted.
    QStringList left = co_await read(context);
    // For example, with owed [a, b], only a removed, and c noted during the loop, the second read
    // gives [a, b, c] and [b, c] is written.
    for (const QString &entry : removed)
        left.removeAll(entry);
    try {
        co_await writeNote(context, left);
    } catch (const std::exception &e) {
        qWarning() << "the note of secrets to remove could not be brought up to date:" << e.what();
    }
}

} // namespace quelmar
