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

    static inline const QString wedge = QStringLiteral("wedge");
    static inline const QString manual = QStringLiteral("manual");
    static inline const QString camera = QStringLiteral("camera");
};

} // namespace quelmar

Q_DECLARE_METATYPE(quelmar::BarcodeEvent)
