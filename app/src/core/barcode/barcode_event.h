#pragma once

#include <QMetaType>
#include <QString>

#include <optional>

namespace quelmar {

/** @brief One code received by a detector, as the scanner test shows it. */
struct BarcodeEvent {
    /** "wedge", "manual" or "camera". */
    QString source;
    /** Nothing when no printable character was left. */
    std::optional<QString> code;
    /** A scanner's burst that came through the Thai layout: the code was read from its keys. */
    bool thaiLayout = false;
    /** The code may not be what the scanner meant (BurstReading::uncertain). */
    bool uncertain = false;

    static inline const QString wedge = QStringLiteral("wedge");
    static inline const QString manual = QStringLiteral("manual");
    static inline const QString camera = QStringLiteral("camera");
};

} // namespace quelmar

Q_DECLARE_METATYPE(quelmar::BarcodeEvent)
