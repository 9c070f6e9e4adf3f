#include "photo_file_reader.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QtEndian>

#include <cstdlib>
#include <cstring>

namespace quelmar {

namespace {

using Bytes = const uchar *;

/**
 * Walks the segments of a JPEG from its start marker: each segment by its length (an embedded
 * thumbnail, with an end marker of its own, lies inside one), each scan's coded data up to the
 * next marker that is no restart. Whole when the end marker comes before the bytes run out.
 */
bool jpegReachesItsEnd(Bytes p, qsizetype size)
{
    qsizetype at = 2; // after the start marker
    for (;;) {
        // Stray bytes before a marker are passed over, as the decoder does; then its fill bytes.
        while (at < size && p[at] != 0xFF)
            ++at;
        while (at < size && p[at] == 0xFF)
            ++at;
        if (at >= size)
            return false;
        const uchar code = p[at++];
        if (code == 0xD9)
            return true; // the end of the picture
        if (code == 0x00 || code == 0x01 || (code >= 0xD0 && code <= 0xD7))
            continue; // markers without a length
        if (at + 2 > size)
            return false;
        const qsizetype length = (qsizetype(p[at]) << 8) | p[at + 1];
        if (length < 2 || at + length > size)
            return false;
        at += length;
        if (code != 0xDA)
            continue;
        // A scan: its coded data ends at a marker; a 0xFF in the data is followed by 0x00, a
        // restart by 0xD0 to 0xD7.
        for (;;) {
            const void *mark = at < size ? std::memchr(p + at, 0xFF, size_t(size - at)) : nullptr;
            if (!mark)
                return false;
            at = static_cast<Bytes>(mark) - p + 1;
            while (at < size && p[at] == 0xFF)
                ++at;
            if (at >= size)
                return false;
            if (p[at] == 0x00 || (p[at] >= 0xD0 && p[at] <= 0xD7)) {
                ++at;
                continue;
            }
            --at; // the marker's own 0xFF: read as the next segment
            break;
        }
    }
}

/** An uncompressed BMP holds every row its header tells; a compressed one the image size it tells. */
bool bmpHoldsItsRows(Bytes p, qsizetype size)
{
    if (size < 26)
        return false;
    const quint64 pixelsAt = qFromLittleEndian<quint32>(p + 10);
    const quint32 headerSize = qFromLittleEndian<quint32>(p + 14);
    qint64 width = 0;
    qint64 height = 0;
    quint32 bitsPerPixel = 0;
    quint32 compression = 0;
    quint32 imageSize = 0;
    if (headerSize == 12) {
        width = qFromLittleEndian<quint16>(p + 18);
        height = qFromLittleEndian<quint16>(p + 20);
        bitsPerPixel = qFromLittleEndian<quint16>(p + 24);
    } else if (headerSize >= 40 && size >= 38) {
        width = qFromLittleEndian<qint32>(p + 18);
        height = std::llabs(qFromLittleEndian<qint32>(p + 22));
        bitsPerPixel = qFromLittleEndian<quint16>(p + 28);
        compression = qFromLittleEndian<quint32>(p + 30);
        imageSize = qFromLittleEndian<quint32>(p + 34);
    } else {
        return true; // a header the decoder may know: left to it
    }
    const bool uncompressed = compression == 0 || compression == 3 || compression == 6; // RGB, (alpha) bit fields
    quint64 pixelBytes = imageSize;
    if (uncompressed)
        pixelBytes = quint64((width * bitsPerPixel + 31) / 32) * 4 * quint64(height);
    return quint64(size) >= pixelsAt + pixelBytes;
}

} // namespace

bool PhotoFileReader::holdsWholePicture(const QByteArray &bytes)
{
    const auto *p = reinterpret_cast<Bytes>(bytes.constData());
    const qsizetype size = bytes.size();
    if (size >= 2 && p[0] == 0xFF && p[1] == 0xD8)
        return jpegReachesItsEnd(p, size);
    if (size >= 2 && p[0] == 'B' && p[1] == 'M')
        return bmpHoldsItsRows(p, size);
    return true;
}

QImage PhotoFileReader::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    if (!holdsWholePicture(bytes))
        return {};
    QBuffer source(&bytes);
    source.open(QIODevice::ReadOnly);
    QImageReader reader(&source);
    reader.setAutoTransform(true); // phone photos carry their rotation
    return reader.read();
}

} // namespace quelmar
