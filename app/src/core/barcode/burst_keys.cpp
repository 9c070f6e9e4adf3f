#include "burst_keys.h"

#include "core/barcode/kedmanee_layout.h"
#include "core/barcode/key_position.h"

#include <QKeyEvent>

#include <algorithm>

namespace quelmar {

namespace {

bool isAsciiLetterOrDigit(QChar c)
{
    return c.unicode() < 0x80 && c.isLetterOrNumber();
}

/** A character that both the US and the Kedmanee layouts type, on different keys ("/", "-", "."). */
bool isShared(QChar c)
{
    return c.unicode() < 0x80 && KedmaneeLayout::usKeyOf(c).has_value();
}

} // namespace

BurstKey BurstKey::of(const QKeyEvent &event)
{
    return BurstKey{event.text(), KeyPosition::usCharOf(event)};
}

void BurstKeys::add(const BurstKey &key, bool startsRun)
{
    if (startsRun || m_runs.empty())
        m_runs.emplace_back();
    m_runs.back().push_back(key);
}

int BurstKeys::size() const
{
    int keys = 0;
    for (const auto &run : m_runs)
        keys += int(run.size());
    return keys;
}

BurstReading BurstKeys::read() const
{
    BurstReading reading;
    for (const auto &run : m_runs) {
        if (int(run.size()) < scannerRunLength) {
            // A person's keys, as typed.
            for (const BurstKey &key : run)
                reading.code += key.typed;
            continue;
        }
        const BurstReading scanned = readScannerKeys(run);
        reading.code += scanned.code;
        reading.thaiLayout = reading.thaiLayout || scanned.thaiLayout;
        reading.uncertain = reading.uncertain || scanned.uncertain;
    }
    return reading;
}

BurstReading BurstKeys::readScannerKeys(const std::vector<BurstKey> &keys)
{
    // What the keys without a position typed decides how they are read.
    QString unplaced;
    for (const BurstKey &key : keys) {
        if (!key.atPosition)
            unplaced += key.typed;
    }
    const auto any = [&unplaced](auto test) { return std::any_of(unplaced.cbegin(), unplaced.cend(), test); };
    const bool thaiLayout = any(&KedmaneeLayout::isThai);
    const bool shared = any(&isShared);
    const bool ascii = any(&isAsciiLetterOrDigit);

    BurstReading reading;
    // Thai characters beside ASCII letters or digits: the layout changed during the run, and a
    // character both layouts type may be either key.
    reading.uncertain = thaiLayout && shared && ascii;
    // Only characters both layouts type ("//--" is 2323 under Kedmanee): either layout's keys.
    const bool printable = any([](QChar c) { return c.unicode() > 0x20; });
    reading.uncertain = reading.uncertain
        || (!thaiLayout && printable && std::all_of(unplaced.cbegin(), unplaced.cend(), [](QChar c) {
               return c.unicode() <= 0x20 || isShared(c);
           }));
    for (const BurstKey &key : keys) {
        if (std::any_of(key.typed.cbegin(), key.typed.cend(), &KedmaneeLayout::isThai))
            reading.thaiLayout = true;
        if (key.atPosition) {
            reading.code += *key.atPosition;
            continue;
        }
        for (const QChar c : key.typed) {
            const std::optional<QChar> us = thaiLayout ? KedmaneeLayout::usKeyOf(c) : std::nullopt;
            if (!us && KedmaneeLayout::isThai(c))
                reading.uncertain = true; // a Thai character that is no Kedmanee key
            reading.code += us.value_or(c);
        }
    }
    return reading;
}

} // namespace quelmar
