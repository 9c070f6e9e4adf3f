#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace quelmar {

/**
 * @brief A picture file from the photo library: decoded whole and turned upright as it was taken,
 * or nothing.
 *
 * Qt decodes a JPEG or a BMP that ends early without a word and fills what is missing grey or
 * black: a photo copied off a card half-way would reach the PC program so. Such a file is refused.
 * The memory a picture may take is the process's limit (PictureDecodeLimit), set at start-up.
 */
class PhotoFileReader
{
public:
    /** The picture; a null image when the file cannot be read, holds no picture we can decode,
     *  is over the decode limit or ends before its picture does. Blocks: run it on a worker. */
    static QImage read(const QString &path);

    /**
     * Whether @p bytes hold their picture to its end: a JPEG up to the end marker of its main
     * picture (what may follow it, such as a phone's motion clip, is not looked at), a BMP all the
     * rows its header tells. Other formats are left to their decoders, which refuse a cut file.
     */
    static bool holdsWholePicture(const QByteArray &bytes);
};

} // namespace quelmar
