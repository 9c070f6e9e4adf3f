#pragma once

#include <QByteArray>

#include <memory>
#include <optional>

struct z_stream_s;

namespace quelmar {

/**
 * @brief Flate (zlib) for many streams in a row, as a PDF's pages: one state and one buffer each
 * way, made once and reused, so that each stream costs no fresh memory of its own.
 */
class PdfFlate
{
public:
    PdfFlate();
    ~PdfFlate();
    PdfFlate(const PdfFlate &) = delete;
    PdfFlate &operator=(const PdfFlate &) = delete;

    /** The data inflated; valid until the next call. Nothing when it is not whole Flate data. */
    const QByteArray *inflate(const QByteArray &data);
    /** The data deflated at zlib's default level (as Qt's PDF engine writes), in an array of its own. */
    std::optional<QByteArray> deflate(const QByteArray &data);

private:
    std::unique_ptr<z_stream_s> m_inflater;
    std::unique_ptr<z_stream_s> m_deflater;
    bool m_inflaterReady = false;
    bool m_deflaterReady = false;
    QByteArray m_inflated;
    QByteArray m_deflated;
};

} // namespace quelmar
