#pragma once

#include "models/json_model.h"

#include <QByteArray>

#include <qcoro/qcorotask.h>

namespace quelmar {

/** Answers at least this large are decoded on a worker thread. */
inline constexpr qsizetype backgroundDecodeBytes = 256 * 1024;

/**
 * @brief Decodes an answer body as JSON; a large one (a stock list of thousands of rows) off the
 * UI thread, so the window keeps drawing meanwhile. Raises JsonReadError like parseJson.
 */
QCoro::Task<Json> decodeAnswer(QByteArray body);

} // namespace quelmar
