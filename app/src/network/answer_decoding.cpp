#include "answer_decoding.h"

#include <QtConcurrent>

#include <qcoro/qcorofuture.h>

#include <exception>
#include <memory>

namespace quelmar {

namespace {

// Held by pointer: the future copies its result, and copying JSON recurses with its depth.
struct Decoded {
    std::shared_ptr<Json> value;
    std::exception_ptr error;
};

// A plain function: GCC 12 destroys a capturing lambda made inside a coroutine twice.
QFuture<Decoded> decodeOnWorker(QByteArray body)
{
    return QtConcurrent::run([body = std::move(body)] {
        Decoded result;
        try {
            result.value = std::make_shared<Json>(parseJson(body));
        } catch (...) {
            result.error = std::current_exception();
        }
        return result;
    });
}

} // namespace

QCoro::Task<Json> decodeAnswer(QByteArray body)
{
    if (body.size() < backgroundDecodeBytes)
        co_return parseJson(body);
    Decoded decoded = co_await decodeOnWorker(std::move(body));
    if (decoded.error)
        std::rethrow_exception(decoded.error);
    co_return std::move(*decoded.value);
}

} // namespace quelmar
