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
 * area (@p available, in logical pixels) less the window's frame, in device pixels too at the
 * window's @p scale.
 */
QSize firstWindowSize(const QRect &available, const QMargins &frame, qreal scale = 1);

/**
 * The smallest size the window may take: 360 × 560 at most, so that with its @p frame it still
 * fits the @p available area (a maximised window's inside is the area less the frame).
 */
QSize smallestWindowSize(const QRect &available, const QMargins &frame, qreal scale = 1);


/** @brief The program's one window: the library's views run inside it. */
class MainWindow : public QQuickView
{
    Q_OBJECT
public:
    static constexpr QSize largestFirstSize{1280, 800};
    static constexpr QSize smallestSize{360, 560};
    /**
     * The frame assumed until the window manager tells the real one: a title bar and borders a
     * little larger than desktops draw, so that the first window already fits with its frame.
     */
    static constexpr QMargins assumedFrame{8, 40, 8, 8};

    /** Opens on @p screen (none: the primary screen), fitted to its available area. */
    explicit MainWindow(QScreen *screen = nullptr);

    /**
     * Registers the platform services into registry, shows the window and runs the library in
     * it. Handing the content to the library keeps the window's size. Completes once the
     * library's root view is shown.
     */
    QCoro::Task<> start(PluginRegistry &registry);

    /** The frame the window's size and place were last fitted for. */
    QMargins fittedFrame() const { return m_fittedFrame; }

protected:
    bool event(QEvent *event) override;

private:
    /** The first size for the screen and @p frame, centred in the available area. */
    void fitToScreen(const QMargins &frame);
    /** The smallest size for the window's screen and the frame known or assumed. */
    void limitToScreen();
    /** Once the window manager has told the frame, the first size and place are made for it. */
    void takeKnownFrame();

    QSize m_firstSize;
    QMargins m_fittedFrame;
};

} // namespace quelmar
