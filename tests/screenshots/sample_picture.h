#pragma once

#include <QByteArray>

namespace quelmar {

/** A square PNG of a light bottle on blue, for the pictures the sample PC program serves. */
QByteArray sampleBottlePicture(int side);

} // namespace quelmar
