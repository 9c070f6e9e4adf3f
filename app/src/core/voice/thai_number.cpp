/*
 * Turns a quantity written or spoken in Thai into an int. A leading minus word is stripped and
 * Thai digits become ASCII digits. Plain digits are taken at once; otherwise the thousands,
 * hundreds and tens are peeled off in that order, leaving the units, and sign() applies the minus.
 */
#include "thai_number.h"

#include <QHash>

#include <limits>

namespace quelmar {

namespace {

const QString minusWord = QStringLiteral("ลบ");
const QString thousandWord = QStringLiteral("พัน");
const QString hundredWord = QStringLiteral("ร้อย");
const QString tenWord = QStringLiteral("สิบ");
const QString twentyHead = QStringLiteral("ยี่");

// Reads single digit words only; the twenty prefix is also in the table as 2.
std::optional<int> wordValue(const QString &word)
{
    static const QHash<QString, int> words = {
        {QStringLiteral("ศูนย์"), 0}, {QStringLiteral("หนึ่ง"), 1}, {QStringLiteral("สอง"), 2},
        {QStringLiteral("ยี่"), 2},   {QStringLiteral("สาม"), 3},  {QStringLiteral("สี่"), 4},
        {QStringLiteral("ห้า"), 5},   {QStringLiteral("หก"), 6},   {QStringLiteral("เจ็ด"), 7},
        {QStringLiteral("แปด"), 8},  {QStringLiteral("เก้า"), 9},
    };
    const auto it = words.constFind(word);
    if (it == words.constEnd())
        return std::nullopt;
    return *it;
}

std::optional<int> wholeNumber(const QString &text)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

/**
 * Splits at the first `unit`: the part before it, and what follows up to a second one
 * (anything after a repeated unit is not read).
 */
std::optional<QString> takeHead(QString &working, const QString &unit)
{
    const qsizetype at = working.indexOf(unit);
    if (at < 0)
        return std::nullopt;
    const QString head = working.left(at);
    QString rest = working.mid(at + unit.size());
    const qsizetype again = rest.indexOf(unit);
    if (again >= 0)
        rest.truncate(again);
    working = rest;
    return head;
}

} // namespace

std::optional<int> parseThaiNumberSmart(const QString &text)
{
    QString working = text.trimmed();
    if (working.isEmpty())
        return std::nullopt;

    bool negative = false;
    if (working.startsWith(minusWord)) {
        negative = true;
        working = working.mid(minusWord.size()).trimmed();
    }
    // Thai digits U+0E50 to U+0E59 become ASCII digits in place, so "๑๒" reaches wholeNumber as
    // "12".
    for (QChar &c : working) {
        if (c >= QChar(0x0E50) && c <= QChar(0x0E59))
            c = QChar(u'0' + (c.unicode() - 0x0E50));
    }
    // Works in qint64, so the negation and the range test cannot overflow; a result outside int
    // gives nothing.
    const auto sign = [negative](qint64 n) -> std::optional<int> {
        const qint64 value = negative ? -n : n;
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
            return std::nullopt;
        return int(value);
    };

    if (const auto n = wholeNumber(working))
        return sign(*n);

    // Each unit found removes itself and its head from working. For "สามร้อยยี่สิบห้า": ร้อย gives
    // head สาม, so 300; สิบ gives head ยี่, so 20; ห้า remains, so 5; the total is 325.
    qint64 total = 0;
    if (const auto head = takeHead(working, thousandWord)) {
        auto value = wordValue(*head);
        if (!value)
            value = wholeNumber(*head);
        if (!value)
            return std::nullopt;
        total += qint64(*value) * 1000;
    }
    if (const auto head = takeHead(working, hundredWord)) {
        // Digits are not taken before ร้อย; the head is looked up as spoken, blanks and all.
        const auto value = head->trimmed().isEmpty() ? std::optional<int>(1) : wordValue(*head);
        if (!value)
            return std::nullopt;
        total += qint64(*value) * 100;
    }
    if (const auto head = takeHead(working, tenWord)) {
        // An empty head means the unit alone, so "สิบ" is 10. The head is not trimmed here, so a
        // blank before สิบ fails the lookup.
        const auto value = head->isEmpty() ? std::optional<int>(1)
                         : *head == twentyHead ? std::optional<int>(2)
                                               : wordValue(*head);
        if (!value)
            return std::nullopt;
        total += qint64(*value) * 10;
    }
    // The units may be a word or digits, so "2พัน5" gives 2000 + 5 = 2005. Leftover text that is
    // neither makes the whole parse fail.
    if (!working.trimmed().isEmpty()) {
        auto value = wordValue(working);
        if (!value)
            value = wholeNumber(working);
        if (!value)
            return std::nullopt;
        total += *value;
    }
    return sign(total);
}

} // namespace quelmar
