#pragma once

#include "cups_queue.h"

namespace quelmar {

/**
 * @brief Submits PDF jobs to the CUPS server libcups is set up for (the local scheduler, or
 * CUPS_SERVER / client.conf), with the destination's saved defaults for every option the job
 * leaves open, as the lp command does.
 */
class LibCupsQueue : public CupsQueue
{
public:
    QString submit(const CupsJob &job) override;
};

} // namespace quelmar
