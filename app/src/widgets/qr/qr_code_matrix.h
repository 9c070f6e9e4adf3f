#pragma once

#include <QString>

#include <vector>

namespace quelmar {

/** @brief The modules of one QR symbol (automatic version, error correction level L). */
struct QrCodeMatrix {
    int size = 0;              ///< modules a side; 0 when the text cannot be encoded
    std::vector<bool> dark;    ///< row by row, size × size

    bool isEmpty() const { return size == 0; }
    bool isDark(int x, int y) const { return dark[std::size_t(y) * std::size_t(size) + std::size_t(x)]; }

    /** The UTF-8 bytes of the text; an empty or too long text gives an empty matrix. */
    static QrCodeMatrix encode(const QString &text);
};

} // namespace quelmar
