#pragma once

#include "print_choice.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

namespace quelmar {

/** @brief One PDF print job for a CUPS queue: the destination, the title, the bytes and the job options. */
struct CupsJob {
    /** The destination's name, without the instance. */
    QString printer;
    /** The saved instance of that destination ("" for its defaults). */
    QString instance;
    QString title;
    QByteArray pdf;
    /** CUPS job options (IPP job attributes) in the order they are sent. */
    QList<std::pair<QByteArray, QByteArray>> options;

    /** The job that carries out choice for the document pdf; everyPage leaves out the chosen range. */
    static CupsJob of(const PrintChoice &choice, const QString &title, QByteArray pdf, bool everyPage);
};

/** @brief Where a PDF print job goes on a system whose printing is CUPS. */
class CupsQueue
{
public:
    virtual ~CupsQueue() = default;

    /** Submits job and waits for the server's answer: the error text, empty once the job is queued. Blocks. */
    virtual QString submit(const CupsJob &job) = 0;
};

} // namespace quelmar
