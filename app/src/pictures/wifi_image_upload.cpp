/*
 * Prepares a picture for upload as base64 JPEG text. encode decodes the bytes and, when the longer
 * side exceeds maxSide, shrinks the image with shrink's area-averaging filter. It then saves a
 * JPEG at jpegQuality and base64-encodes it, while toBase64 runs encode on a QtConcurrent worker
 * and awaits it. shrink gets per-axis weights from spansFor and applies them in two separable
 * passes, columns into a float buffer, then rows. Every failure comes back as std::nullopt.
 */
#include "wifi_image_upload.h"

#include <QBuffer>
#include <QImageReader>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace quelmar {

namespace {

/** Weights of the source pixels under each destination pixel along one axis. */
struct Span {
    int first = 0;
    std::vector<float> weights;
};

// Each destination pixel i covers the source interval from i*scale to (i+1)*scale. Its weights are
// the covered share of each overlapped source pixel and sum to 1. Example, 5 to 2: scale 2.5;
// pixel 0 covers 0..2.5 with weights 0.4, 0.4, 0.2; pixel 1 starts at index 2 with 0.2, 0.4, 0.4.
std::vector<Span> spansFor(int sourceLength, int targetLength)
{
    std::vector<Span> spans(static_cast<size_t>(targetLength));
    const double scale = double(sourceLength) / targetLength;
    for (int i = 0; i < targetLength; ++i) {
        const double start = i * scale;
        // Clamping end to the source length keeps rounding in (i+1)*scale from stretching the last
        // span past the source.
        const double end = std::min(double(sourceLength), (i + 1) * scale);
        Span &span = spans[size_t(i)];
        span.first = int(std::floor(start));
        const int last = std::min(sourceLength - 1, int(std::ceil(end)) - 1);
        for (int s = span.first; s <= last; ++s) {
            const double covered = std::min(end, double(s + 1)) - std::max(start, double(s));
            span.weights.push_back(float(covered / (end - start)));
        }
    }
    return spans;
}

} // namespace

QImage WifiImageUpload::shrink(const QImage &image, int width, int height)
{
    // ARGB32 makes every scan line an array of QRgb, which both passes index directly.
    const QImage source = image.convertToFormat(QImage::Format_ARGB32);
    const int sw = source.width();
    const int sh = source.height();
    const auto columns = spansFor(sw, width);
    const auto rows = spansFor(sh, height);

    // Horizontal pass into floats (4 channels), then vertical pass into the result.
    std::vector<float> across(size_t(width) * size_t(sh) * 4);
    for (int y = 0; y < sh; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        float *out = &across[size_t(y) * size_t(width) * 4];
        for (int x = 0; x < width; ++x) {
            const Span &span = columns[size_t(x)];
            float r = 0, g = 0, b = 0, a = 0;
            for (size_t k = 0; k < span.weights.size(); ++k) {
                const QRgb p = line[span.first + int(k)];
                const float w = span.weights[k];
                r += w * float(qRed(p));
                g += w * float(qGreen(p));
                b += w * float(qBlue(p));
                a += w * float(qAlpha(p));
            }
            out[x * 4 + 0] = r;
            out[x * 4 + 1] = g;
            out[x * 4 + 2] = b;
            out[x * 4 + 3] = a;
        }
    }

    QImage result(width, height, QImage::Format_ARGB32);
    // Rounds and clamps each sum into 0..255, since float error can push a full-weight sum just
    // past 255.
    const auto channel = [](float v) { return std::clamp(int(std::lround(v)), 0, 255); };
    for (int y = 0; y < height; ++y) {
        const Span &span = rows[size_t(y)];
        auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < width; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (size_t k = 0; k < span.weights.size(); ++k) {
                const float *p = &across[(size_t(span.first) + k) * size_t(width) * 4 + size_t(x) * 4];
                const float w = span.weights[k];
                r += w * p[0];
                g += w * p[1];
                b += w * p[2];
                a += w * p[3];
            }
            line[x] = qRgba(channel(r), channel(g), channel(b), channel(a));
        }
    }
    return result;
}

std::optional<QString> WifiImageUpload::encode(const QByteArray &bytes)
{
    try {
        // The bytes are copied because QBuffer needs a non-const QByteArray.
        QByteArray data = bytes;
        QBuffer source(&data);
        source.open(QIODevice::ReadOnly);
        // Read within the process's picture limit, set once at start-up (PictureDecodeLimit).
        QImageReader reader(&source);
        QImage image = reader.read();
        if (image.isNull())
            return std::nullopt;
        const int width = image.width();
        const int height = image.height();
        const int longer = width >= height ? width : height;
        if (longer > maxSide) {
            const double ratio = double(maxSide) / longer;
            // Aspect ratio is kept: a 4000x3000 photo scales by maxSide/4000, so its width becomes
            // maxSide. Its height becomes 3000*maxSide/4000, rounded and at least 1.
            const int newWidth = width >= height ? maxSide : std::max(1, int(std::lround(width * ratio)));
            const int newHeight = width >= height ? std::max(1, int(std::lround(height * ratio))) : maxSide;
            image = shrink(image, newWidth, newHeight);
        }
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        // A failed save yields nullopt rather than empty text.
        if (!image.save(&buffer, "JPEG", jpegQuality))
            return std::nullopt;
        return QString::fromLatin1(jpeg.toBase64());
    } catch (...) {
        return std::nullopt;
    }
}

namespace {

// A plain function: GCC 12 may destroy a capturing lambda made inside a coroutine twice.
QFuture<std::optional<QString>> encodeOnWorker(QByteArray bytes)
{
    // The bytes are moved into the lambda, so the worker owns them apart from the caller's
    // coroutine frame.
    return QtConcurrent::run([bytes = std::move(bytes)] { return WifiImageUpload::encode(bytes); });
}

} // namespace

QCoro::Task<std::optional<QString>> WifiImageUpload::toBase64(QByteArray bytes)
{
    QFuture<std::optional<QString>> work = encodeOnWorker(std::move(bytes));
    // Suspends the coroutine until the worker finishes, without blocking the caller's thread, then
    // yields encode's result.
    co_return co_await work;
}

} // namespace quelmar
