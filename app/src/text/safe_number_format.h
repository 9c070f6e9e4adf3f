#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quelmar {

/**
 * @brief Number patterns ("#,##0.###", "0.######", ...) through ICU with en_US symbols.
 *
 * Halves round away from zero, for positive and negative values alike. Numbers take
 * no locale: "," between thousands and "." before decimals whatever the UI language.
 * Formatters are cached per pattern and per thread, so this is safe off the UI thread.
 */
class DecimalPattern
{
public:
    /** The pattern's text for a value; ICU's own text for a non-finite one. */
    static QString format(double value, const QString &pattern);
};

/** @brief A pattern that prints "-" for a value that is not a finite number. */
class SafeNumberFormat
{
public:
    static QString safe(double value, const QString &pattern);
};

/** @brief `SafeNumberFormat.safe(value, pattern)` for the views. */
class SafeNumberFormatQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(SafeNumberFormat)
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE QString safe(double value, const QString &pattern) const
    {
        return SafeNumberFormat::safe(value, pattern);
    }
};

} // namespace quelmar
