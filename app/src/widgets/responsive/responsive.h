#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quelmar {

/** @brief The layout class of a width. */
enum class ScreenType { mobile, tablet, desktop };

/** "ScreenType.mobile", "ScreenType.tablet", "ScreenType.desktop". */
QString toString(ScreenType type);

/**
 * @brief The screens' phone/desktop switch: mobile below 700, desktop from 1100.
 *
 * A width that is not a number is neither.
 */
class Responsive
{
public:
    static bool isDesktop(double windowWidth);
    static bool isMobile(double windowWidth);
};

/** @brief The three-way layout class: mobile below 600, tablet below 1024, desktop above. */
class ResponsiveHelper
{
public:
    /** A width that is not a number counts as desktop. */
    static ScreenType of(double width);
    static bool isDesktop(double width) { return of(width) == ScreenType::desktop; }
    static bool isMobile(double width) { return of(width) == ScreenType::mobile; }
};

/** @brief `Responsive` for the views, given the window width (`Window.width`). */
class ResponsiveQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Responsive)
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE bool isDesktop(double windowWidth) const { return Responsive::isDesktop(windowWidth); }
    Q_INVOKABLE bool isMobile(double windowWidth) const { return Responsive::isMobile(windowWidth); }
};

/** @brief `ResponsiveHelper` for the views; `of` gives "mobile", "tablet" or "desktop". */
class ResponsiveHelperQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ResponsiveHelper)
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE QString of(double width) const;
    Q_INVOKABLE bool isDesktop(double width) const { return ResponsiveHelper::isDesktop(width); }
    Q_INVOKABLE bool isMobile(double width) const { return ResponsiveHelper::isMobile(width); }
};

} // namespace quelmar
