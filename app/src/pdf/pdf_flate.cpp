/*
 * Wraps one zlib inflate state and one deflate state, each with its own output buffer. The states
 * are initialised once in the constructor and reset before each call, and both buffers keep their
 * size between calls. inflate() returns a pointer into its buffer, which the next call overwrites;
 * deflate() copies its output into a new array. If a state fails to initialise, every call in that
 * direction fails.
 */
#include "pdf_flate.h"

#include <zlib.h>

#include <algorithm>

namespace quelmar {

namespace {

// zlib takes unsigned byte pointers; this casts a char buffer to one.
Bytef *bytes(char *data)
{
    return reinterpret_cast<Bytef *>(data);
}

} // namespace

PdfFlate::PdfFlate()
    : m_inflater(std::make_unique<z_stream_s>())
    , m_deflater(std::make_unique<z_stream_s>())
{
    // The ready flags also guard the destructor, so a state zlib did not initialise is not ended.
    m_inflaterReady = inflateInit(m_inflater.get()) == Z_OK;
    m_deflaterReady = deflateInit(m_deflater.get(), Z_DEFAULT_COMPRESSION) == Z_OK;
}

PdfFlate::~PdfFlate()
{
    if (m_inflaterReady)
        inflateEnd(m_inflater.get());
    if (m_deflaterReady)
        deflateEnd(m_deflater.get());
}

const QByteArray *PdfFlate::inflate(const QByteArray &data)
{
    z_stream &z = *m_inflater;
    if (!m_inflaterReady || inflateReset(&z) != Z_OK)
        return nullptr;
    // The buffer starts at the largest of its kept capacity, eight times the input, or 4096 bytes.
    m_inflated.resize(std::max({m_inflated.capacity(), data.size() * 8, qsizetype(4096)}));
    z.next_in = bytes(const_cast<char *>(data.constData()));
    z.avail_in = uInt(data.size());
    for (;;) {
        // When the output fills the buffer, it doubles and inflate resumes at total_out. E.g. a
        // full 4096 becomes 8192, and writing continues at byte 4096.
        if (qsizetype(z.total_out) == m_inflated.size())
            m_inflated.resize(m_inflated.size() * 2);
        z.next_out = bytes(m_inflated.data() + z.total_out);
        z.avail_out = uInt(m_inflated.size() - qsizetype(z.total_out));
        const int result = ::inflate(&z, Z_NO_FLUSH);
        if (result == Z_STREAM_END)
            break;
        // Room left over without a stream end means zlib used up all the input and still wanted
        // more.
        if (z.avail_out != 0 || (result != Z_OK && result != Z_BUF_ERROR))
            return nullptr; // an error, or the data ended before the stream did
    }
    m_inflated.resize(qsizetype(z.total_out)); // keeps the room for the next stream
    return &m_inflated;
}

std::optional<QByteArray> PdfFlate::deflate(const QByteArray &data)
{
    z_stream &z = *m_deflater;
    if (!m_deflaterReady || deflateReset(&z) != Z_OK)
        return std::nullopt;
    // deflateBound is the most output deflate can give for this input, so a single Z_FINISH call
    // can complete the stream.
    m_deflated.resize(std::max(m_deflated.capacity(), qsizetype(deflateBound(&z, uLong(data.size())))));
    z.next_in = bytes(const_cast<char *>(data.constData()));
    z.avail_in = uInt(data.size());
    z.next_out = bytes(m_deflated.data());
    z.avail_out = uInt(m_deflated.size());
    if (::deflate(&z, Z_FINISH) != Z_STREAM_END)
        return std::nullopt;
    return QByteArray(m_deflated.constData(), qsizetype(z.total_out));
}

} // namespace quelmar
