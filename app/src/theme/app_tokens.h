#pragma once

#include <QColor>
#include <QFont>

namespace quelmar {

/** @brief The design tokens for C++ (the QML singleton AppTokens holds the same values). */
struct AppTokens {
    static constexpr QRgb ink = 0xFF292928;
    static constexpr QRgb onLime = 0xFF1F201F;
    static constexpr QRgb muted = 0xFF6F726F;
    static constexpr QRgb page = 0xFFF2F3F4;
    static constexpr QRgb border = 0xFFE4E5E7;
    static constexpr QRgb danger = 0xFFDC2626;
    static constexpr QRgb success = 0xFF4D7C0F;
    static constexpr QRgb warning = 0xFFF59E0B;
    static constexpr QRgb lime = 0xFFC3F832;
    /** The check alert's accent, Red A200. */
    static constexpr QRgb checkRed = 0xFFFF5252;
    static constexpr QRgb shadow = 0x0A000000;
    /** The ring around the control that has the keyboard focus. */
    static constexpr QRgb focusRing = ink;
    /** The same ring on a dark ground. */
    static constexpr QRgb focusRingOnDark = 0xFFFFFFFF;
    static constexpr int focusRingWidth = 2;
    /** The gap between a control's edge and its focus ring. */
    static constexpr int focusRingGap = 3;

    static constexpr int borderRadius = 16;

    struct TextStyle {
        int pixelSize;
        int weight;
        QRgb color;
    };
    static constexpr TextStyle titleLg{22, 700, ink};
    static constexpr TextStyle titleMd{16, 600, ink};
    static constexpr TextStyle body{14, 500, ink};
    static constexpr TextStyle caption{12, 500, muted};
    static constexpr TextStyle label{13, 500, muted};
    static constexpr TextStyle kpiNumber{28, 700, ink};

    /** A style as a font in "Prompt". */
    static QFont font(const TextStyle &style)
    {
        QFont f(QStringLiteral("Prompt"));
        f.setPixelSize(style.pixelSize);
        f.setWeight(QFont::Weight(style.weight));
        return f;
    }
};

} // namespace quelmar
