#include "qr_code_matrix.h"

#include <qrencode.h>

#include <memory>

namespace quelmar {

QrCodeMatrix QrCodeMatrix::encode(const QString &text)
{
    QrCodeMatrix matrix;
    if (text.isEmpty())
        return matrix;
    const QByteArray bytes = text.toUtf8();
    // Version 0 lets the library choose the smallest symbol that holds the text.
    std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString(bytes.constData(), 0, QR_ECLEVEL_L, QR_MODE_8, 1), &QRcode_free);
    if (!code)
        return matrix;
    matrix.size = code->width;
    matrix.dark.resize(std::size_t(code->width) * std::size_t(code->width));
    for (std::size_t i = 0; i < matrix.dark.size(); ++i)
        matrix.dark[i] = (code->data[i] & 1) != 0; // the lowest bit of each byte is the module
    return matrix;
}

} // namespace quelmar
