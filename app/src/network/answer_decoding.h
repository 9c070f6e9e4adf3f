#pragma once

#include <QByteArray>
#include <QFuture>
#include <QtConcurrent>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace quelmar {

/** Answers at least this large are read on a worker thread. */
inline constexpr qsizetype backgroundDecodeBytes = 256 * 1024;

namespace detail {

template<class T>
struct AnswerRead {
    std::optional<T> value;
    std::exception_ptr error;
};

// A plain function: GCC 12 destroys a capturing lambda made inside a coroutine twice.
template<class T>
QFuture<std::shared_ptr<AnswerRead<T>>> readOnWorker(QByteArray body, std::function<T(const QByteArray &)> reader)
{
    return QtConcurrent::run([body = std::move(body), reader = std::move(reader)] {
        auto out = std::make_shared<AnswerRead<T>>();
        try {
            out->value.emplace(reader(body));
        } catch (...) {
            out->error = std::current_exception();
        }
        return out;
    });
}

} // namespace detail

/**
 * @brief Reads an answer body with `reader`; a large one (a stock list of thousands of rows) off
 * the UI thread, so the window keeps drawing meanwhile. The reader's failure reaches the caller.
 */
template<class T>
QCoro::Task<T> readAnswer(QByteArray body, std::function<T(const QByteArray &)> reader)
{
    if (body.size() < backgroundDecodeBytes)
        co_return reader(body);
    std::shared_ptr<detail::AnswerRead<T>> read = co_await detail::readOnWorker<T>(std::move(body), std::move(reader));
    if (read->error)
        std::rethrow_exception(read->error);
    co_return std::move(*read->value);
}

} // namespace quelmar
