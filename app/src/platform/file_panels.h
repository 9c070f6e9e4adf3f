#pragma once

#include "platform/platform_service.h"

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

namespace quelmar {

/** @brief What an open or save panel shows. */
struct FilePanelOptions {
    QString title;
    /** The folder the panel opens in; empty: the user's documents folder. */
    QString directory;
    /** Name filters as the panel lists them: "CSV (*.csv)". Empty: every file. */
    QStringList nameFilters;
};

/**
 * @brief The system's open and save panels. They only choose paths: reading and writing the
 * files is the caller's job. A cancelled panel answers no path.
 */
class FilePanels : public PlatformService
{
public:
    static constexpr const char *serviceName = "file_panels";

    /** Existing files the user chose (at most one unless `multiple`); empty when cancelled. */
    virtual QCoro::Task<QStringList> openFiles(FilePanelOptions options, bool multiple) = 0;
    /** The path the user chose to save under, or nothing when cancelled. */
    virtual QCoro::Task<std::optional<QString>> savePath(FilePanelOptions options, QString suggestedName) = 0;
};

} // namespace quelmar
