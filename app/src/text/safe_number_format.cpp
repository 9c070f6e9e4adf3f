#include "safe_number_format.h"

#include <unicode/decimfmt.h>
#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>

#include <QDebug>
#include <QHash>

#include <cmath>
#include <memory>

namespace quelmar {

namespace {

icu::UnicodeString toIcu(const QString &text)
{
    return icu::UnicodeString(reinterpret_cast<const UChar *>(text.utf16()), int32_t(text.size()));
}

QString fromIcu(const icu::UnicodeString &text)
{
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

std::unique_ptr<icu::DecimalFormat> makeFormatter(const QString &pattern)
{
    UErrorCode status = U_ZERO_ERROR;
    auto symbols = std::make_unique<icu::DecimalFormatSymbols>(icu::Locale::getUS(), status);
    if (U_FAILURE(status))
        return nullptr;
    // The formatter adopts the symbols.
    auto formatter = std::make_unique<icu::DecimalFormat>(toIcu(pattern), symbols.release(), status);
    if (U_FAILURE(status)) {
        qWarning() << "number pattern rejected:" << pattern << u_errorName(status);
        return nullptr;
    }
    // ICU's "half up" rounds a tie away from zero: 0.5 -> 1 and -0.5 -> -1.
    formatter->setRoundingMode(icu::DecimalFormat::kRoundHalfUp);
    return formatter;
}

const icu::DecimalFormat *formatterFor(const QString &pattern)
{
    // ICU formatters are not shared across threads: one cache per thread.
    thread_local QHash<QString, std::shared_ptr<icu::DecimalFormat>> cache;
    auto it = cache.find(pattern);
    if (it == cache.end())
        it = cache.insert(pattern, std::shared_ptr<icu::DecimalFormat>(makeFormatter(pattern)));
    return it->get();
}

/** Whether a formatted number shows no digit but zeros. */
bool isAllZeros(const QString &text)
{
    for (const QChar c : text) {
        if (c.isDigit() && c != u'0')
            return false;
    }
    return true;
}

} // namespace

QString DecimalPattern::format(double value, const QString &pattern)
{
    const icu::DecimalFormat *formatter = formatterFor(pattern);
    if (!formatter)
        return QString::number(value);
    icu::UnicodeString out;
    formatter->format(value, out);
    QString text = fromIcu(out);
    // ICU keeps the sign of a negative that rounds to zero ("-0", "-0.00"); zero has none.
    if (std::signbit(value) && isAllZeros(text)) {
        out.remove();
        formatter->format(0.0, out);
        text = fromIcu(out);
    }
    return text;
}

QString SafeNumberFormat::safe(double value, const QString &pattern)
{
    if (!std::isfinite(value))
        return QStringLiteral("-");
    return DecimalPattern::format(value, pattern);
}

} // namespace quelmar
