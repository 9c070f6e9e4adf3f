#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace quelmar {

class Dialogs;

/** @brief Whether the shop's PC program is recent enough for a feature, and the notice when it is not. */
class PcVersionGate
{
public:
    static inline const QString minimumVersion = QStringLiteral("26.0.8.2");

    /** Present, not blank, and at least the minimum version. */
    static bool isSupported(const std::optional<QString> &version);
    /** -1, 0 or 1: the version against the minimum, part by part; a missing or non-numeric part counts as 0. */
    static int compareVersion(const QString &version);
    /** Shows the update notice; completes when the user closes it. */
    static QCoro::Task<> showRequireUpdate(Dialogs &dialogs);
};

} // namespace quelmar
