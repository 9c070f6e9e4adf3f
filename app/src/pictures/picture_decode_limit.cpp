/*
 * Hands the shared megabyte limit to QImageReader, process-wide.
 */
#include "picture_decode_limit.h"

#include <QImageReader>

namespace quelmar {

void PictureDecodeLimit::apply()
{
    QImageReader::setAllocationLimit(megabytes);
}

} // namespace quelmar
