/*
 * Classifies a window width for layout in two ways: a mobile/desktop test that leaves widths from
 * 700 up to 1100 as neither, and a three-way mobile/tablet/desktop class whose view form returns
 * the bare enum name.
 */
#include "responsive.h"

#include <cmath>

namespace quelmar {

QString toString(ScreenType type)
{
    switch (type) {
    case ScreenType::mobile:
        return QStringLiteral("ScreenType.mobile");
    case ScreenType::tablet:
        return QStringLiteral("ScreenType.tablet");
    case ScreenType::desktop:
        break;
    }
    return QStringLiteral("ScreenType.desktop");
}

// Comparisons with NaN are false, which gives "neither" here.
bool Responsive::isDesktop(double windowWidth)
{
    return windowWidth >= 1100;
}

bool Responsive::isMobile(double windowWidth)
{
    return windowWidth < 700;
}

ScreenType ResponsiveHelper::of(double width)
{
    if (std::isnan(width))
        return ScreenType::desktop;
    if (width < 600)
        return ScreenType::mobile;
    // Worked cases: 599.9 is mobile, 600 and 1023.9 are tablet, and 1024 is desktop.
    if (width < 1024)
        return ScreenType::tablet;
    return ScreenType::desktop;
}

QString ResponsiveHelperQml::of(double width) const
{
    // sizeof counts the terminating null, so subtracting one gives the prefix length of 11, which
    // turns "ScreenType.tablet" into "tablet".
    return toString(ResponsiveHelper::of(width)).mid(int(sizeof("ScreenType.") - 1));
}

} // namespace quelmar
