#pragma once

#include <QChar>
#include <QString>

#include <optional>
#include <vector>

class QKeyEvent;

namespace quelmar {

/** @brief One key press: the text the active layout gave it, and the US key it was (KeyPosition). */
struct BurstKey {
    QString typed;
    std::optional<QChar> atPosition;

    static BurstKey of(const QKeyEvent &event);
};

/** @brief What a run of keys reads as. */
struct BurstReading {
    QString code;
    /** Some of the keys came through the Thai layout: the code was read from the keys. */
    bool thaiLayout = false;
    /** The code may not be what the scanner meant: keys without a position whose characters the
     *  Kedmanee table cannot place, or can place on either layout. */
    bool uncertain = false;
};

/**
 * @brief The keys of a detector's buffer, in runs: a scanner's run (scannerRunLength keys or more at
 * scanner speed) reads as the code the scanner meant, a person's keys as typed.
 *
 * A scanner's key reads as the US key it was where the event gives its position. The keys without
 * one are read back through the Kedmanee table when they hold the Thai layout's characters; ASCII
 * letters and digits among them stay, which also mends a run whose layout was switched half-way.
 */
class BurstKeys
{
public:
    static constexpr int scannerRunLength = 3;

    /** Adds @p key to the last run, or as the first key of a new one. */
    void add(const BurstKey &key, bool startsRun = false);
    void clear() { m_runs.clear(); }
    bool isEmpty() const { return m_runs.empty(); }
    /** Keys of every run. */
    int size() const;
    BurstReading read() const;

    /** The code a scanner's run of @p keys meant. */
    static BurstReading readScannerKeys(const std::vector<BurstKey> &keys);

private:
    std::vector<std::vector<BurstKey>> m_runs;
};

} // namespace quelmar
