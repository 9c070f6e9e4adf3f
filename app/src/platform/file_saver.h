#pragma once

#include "platform/platform_service.h"

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace quelmar {

/**
 * @brief Saves bytes where the user chooses, through the system save dialog.
 *
 * Answers the path the bytes were written to, or nothing when the user cancelled
 * (then nothing is written). A write that fails raises PlatformException.
 */
class FileSaver : public PlatformService
{
public:
    static constexpr const char *serviceName = "file_saver";

    /** @param suggestedName the name offered in the dialog, without the extension ("stock"). */
    virtual QCoro::Task<std::optional<QString>> saveFile(QByteArray bytes, QString suggestedName, QString extension,
                                                         QString mimeType) = 0;
};

} // namespace quelmar
