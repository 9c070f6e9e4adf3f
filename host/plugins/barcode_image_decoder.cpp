// Results as UTF-8 text.
#define ZX_USE_UTF8

#include "barcode_image_decoder.h"

#include <QVideoFrame>
#include <QVideoFrameFormat>

#include <ZXing/ReadBarcode.h>

namespace quelmar {

namespace {

// Wraps the caller's 8-bit luminance rows as a ZXing view without copying them, with bytesPerLine
// as the stride so padded rows are stepped over. ZXing is asked to try harder, try rotations and
// stop at four symbols. Invalid results are dropped, and each kept result's text fills the first
// two fields, with its format name in the third.
QList<ScannedBarcode> decodeLuminance(const uchar *data, int width, int height, int bytesPerLine)
{
    const ZXing::ImageView view(data, width, height, ZXing::ImageFormat::Lum, bytesPerLine);
    ZXing::DecodeHints hints;
    hints.setTryHarder(true);
    hints.setTryRotate(true);
    hints.setMaxNumberOfSymbols(4);

    QList<ScannedBarcode> found;
    for (const ZXing::Result &result : ZXing::ReadBarcodes(view, hints)) {
        if (!result.isValid())
            continue;
        const QString text = QString::fromStdString(result.text());
        found.append(ScannedBarcode{text, text, QString::fromLatin1(ZXing::ToString(result.format()))});
    }
    return found;
}

// Formats whose first plane is luminance; P010 and P016 are listed too, but their samples are
// 16-bit, so the frame overload excludes them itself.
bool startsWithLuminance(QVideoFrameFormat::PixelFormat format)
{
    switch (format) {
    case QVideoFrameFormat::Format_NV12:
    case QVideoFrameFormat::Format_NV21:
    case QVideoFrameFormat::Format_YUV420P:
    case QVideoFrameFormat::Format_YUV422P:
    case QVideoFrameFormat::Format_YV12:
    case QVideoFrameFormat::Format_IMC1:
    case QVideoFrameFormat::Format_IMC2:
    case QVideoFrameFormat::Format_IMC3:
    case QVideoFrameFormat::Format_IMC4:
    case QVideoFrameFormat::Format_Y8:
    case QVideoFrameFormat::Format_P010:
    case QVideoFrameFormat::Format_P016:
        return true;
    default:
        return false;
    }
}

} // namespace

QList<ScannedBarcode> decodeBarcodes(const QImage &image)
{
    if (image.isNull())
        return {};
    // Grayscale8 gives one byte per pixel of luminance from any source format, which is the layout
    // decodeLuminance reads.
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    return decodeLuminance(grey.constBits(), grey.width(), grey.height(), int(grey.bytesPerLine()));
}

QList<ScannedBarcode> decodeBarcodes(const QVideoFrame &frame)
{
    // A non-const handle is needed to map the frame.
    QVideoFrame mapped = frame;
    const auto format = mapped.pixelFormat();
    // 16-bit luminance would need converting; the 8-bit planes are read as they are.
    const bool eightBitLuma = startsWithLuminance(format) && format != QVideoFrameFormat::Format_P010
        && format != QVideoFrameFormat::Format_P016;
    // If mapping fails, the frame falls through to the conversion path below instead of being
    // dropped. It is unmapped before returning.
    if (eightBitLuma && mapped.map(QVideoFrame::ReadOnly)) {
        QList<ScannedBarcode> found
            = decodeLuminance(mapped.bits(0), mapped.width(), mapped.height(), mapped.bytesPerLine(0));
        mapped.unmap();
        return found;
    }
    // Every other format, and any frame that would not map, goes through toImage and then the grey
    // conversion.
    return decodeBarcodes(mapped.toImage());
}

} // namespace quelmar
