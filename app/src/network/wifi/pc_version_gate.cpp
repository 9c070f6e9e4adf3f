/*
 * Checks a PC program version against the minimum by comparing its parts as numbers, and shows the
 * update alert. isSupported rejects a missing or blank version before it reaches compareVersion,
 * which treats both versions as dot-separated numbers padded with zeros. showRequireUpdate only
 * builds the alert and waits until the user closes it.
 */
#include "pc_version_gate.h"

#include "app/dialogs.h"

#include <QStringList>

#include <vector>

namespace quelmar {

namespace {

std::vector<qint64> partsOf(const QString &version)
{
    std::vector<qint64> parts;
    for (const QString &part : version.split(u'.')) {
        bool ok = false;
        const qint64 number = part.trimmed().toLongLong(&ok);
        // Each dot-separated part is trimmed; a part that is not a number counts as 0, so "26.x.8"
        // reads as 26, 0, 8.
        parts.push_back(ok ? number : 0);
    }
    return parts;
}

} // namespace

int PcVersionGate::compareVersion(const QString &version)
{
    const auto mine = partsOf(version);
    const auto minimum = partsOf(minimumVersion);
    // The shorter list is padded with zeros: "26.0.8" against 26, 0, 8, 2 compares 0 with 2 at the
    // last part and gives -1, "26.1" gives 1 at the second part, and "26.0.8.2.0" gives 0.
    const size_t length = std::max(mine.size(), minimum.size());
    for (size_t i = 0; i < length; ++i) {
        const qint64 a = i < mine.size() ? mine[i] : 0;
        const qint64 b = i < minimum.size() ? minimum[i] : 0;
        if (a != b)
            return a < b ? -1 : 1;
    }
    return 0;
}

bool PcVersionGate::isSupported(const std::optional<QString> &version)
{
    if (!version)
        return false;
    const QString trimmed = version->trimmed();
    // A blank version is refused here without any comparison being made.
    return !trimmed.isEmpty() && compareVersion(trimmed) >= 0;
}

QCoro::Task<> PcVersionGate::showRequireUpdate(Dialogs &dialogs)
{
    AlertRequest request;
    request.color = QColor::fromRgba(0xFFF59E0B);
    request.icon = QStringLiteral("system_update");
    request.title = QStringLiteral("ต้องอัปเดตโปรแกรม PC");
    request.message = QStringLiteral("ฟีเจอร์นี้ต้องใช้โปรแกรม Quelmar บนคอมพิวเตอร์เวอร์ชัน 26.8.2 ขึ้นไป\n"
                                     "กรุณาอัปเดตโปรแกรมที่เครื่อง PC แล้วลองใหม่อีกครั้ง");
    co_await dialogs.alert(std::move(request));
}

} // namespace quelmar
