#pragma once

#include <QThreadPool>

#include <cstddef>
#include <memory>
#include <utility>

namespace quelmar {

/** Lists of more rows than this are worth freeing on a worker; a shorter one frees faster than a
 *  worker thread wakes. */
inline constexpr std::size_t backgroundDiscardRows = 2000;

/**
 * @brief Frees `value` on a worker thread. A list of tens of thousands of rows is hundreds of
 * thousands of small blocks, and freeing them on the UI thread holds up a frame.
 *
 * Only for values that any thread may destroy: strings, numbers and containers of them, never
 * a QObject, QPixmap or anything else tied to the UI thread.
 */
template<class T>
void discardInBackground(T value)
{
    auto held = std::make_shared<T>(std::move(value));
    QThreadPool::globalInstance()->start([held = std::move(held)]() mutable { held.reset(); });
}

} // namespace quelmar
