// Results as UTF-8 text.
#define ZX_USE_UTF8

#include "barcode_image_decoder.h"

#include <ZXing/ReadBarcode.h>

namespace quelmar {

QList<ScannedBarcode> decodeBarcodes(const QImage &image)
{
    if (image.isNull())
        return {};
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                int(grey.bytesPerLine()));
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

} // namespace quelmar
