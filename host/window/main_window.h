#pragma once

#include <QMargins>
#include <QQuickView>
#include <QRect>

#include <qcoro/qcorotask.h>

namespace quelmar {

class PluginRegistry;

/** Names and version of the program; it quits when its last window closes. */
void configureApplication();

/**
 * The first window's size: 1280 × 800 at most, and no larger than the screen's available
 * area (@p available, in logical pixels) less the window's frame.
 */
QSize firstWindowSize(const QRect &available, const QMargins &frame);

/** @brief The program's one window: the library's views run inside it. */
class MainWindow : public QQuickView
{
    Q_OBJECT
public:
    static constexpr QSize largestFirstSize{1280, 800};
    static constexpr QSize smallestSize{360, 560};

    /** Opens on @p screen (none: the primary screen), fitted to its available area. */
    explicit MainWindow(QScreen *screen = nullptr);

    /**
     * Registers the platform services into registry, shows the window and runs the library in
     * it. Handing the content to the library keeps the window's size. Completes once the
     * library's root view is shown.
     */
    QCoro::Task<> start(PluginRegistry &registry);

private:
    /** The first size for the window's screen and frame, centred in its available area. */
    void fitToScreen();

    QSize m_firstSize;
};

} // namespace quelmar
