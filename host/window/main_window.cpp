#include "main_window.h"

#include "plugins/host_plugins.h"

#include "main/main.h"
#include "platform/plugin_registry.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

#include <cmath>

namespace quelmar {

namespace {

/** The services' dialogs belong to the window while it lives. Made outside the coroutine (GCC 12). */
std::function<QWindow *()> windowWhileItLives(QWindow *window)
{
    return [window = QPointer<QWindow>(window)] { return window.data(); };
}

/**
 * The largest inside that, with @p frame around it, fits @p available in device pixels at
 * @p scale. At a fractional scale the area and the frame are known only rounded to logical
 * pixels, and the window's device size is its logical size scaled and rounded: the area counts
 * at the fewest device pixels it may have and the frame at the most.
 */
QSize roomInside(const QSize &available, const QMargins &frame, qreal scale)
{
    // A length of n logical pixels was rounded from between (n - 0.5) and (n + 0.5) times the
    // scale in device pixels.
    const auto fewest = [scale](int logical) { return int(std::ceil((logical - 0.5) * scale - 1e-9)); };
    const auto most = [scale](int logical) { return int(std::ceil((logical + 0.5) * scale - 1e-9)) - 1; };
    // n logical pixels take round(n × scale) device pixels: at most the room when n × scale is.
    const auto fitting = [scale](int device) { return int(std::floor(device / scale + 1e-9)); };
    return {fitting(fewest(available.width()) - most(frame.left()) - most(frame.right())),
            fitting(fewest(available.height()) - most(frame.top()) - most(frame.bottom()))};
}

/**
 * Whether the window's @p size is still the @p first size it was given. At a fractional scale Qt
 * asks the window manager for sizes in steps of whole device pixels per logical pixel (two at
 * 1.5), and the window manager takes a size down to its step: up to a logical pixel less.
 */
bool isStillFirstSize(const QSize &size, const QSize &first, qreal scale)
{
    const int step = scale == std::floor(scale) ? 0 : 1;
    const QSize less = first - size;
    return less.width() >= 0 && less.width() <= step && less.height() >= 0 && less.height() <= step;
}

} // namespace

void configureApplication()
{
    QGuiApplication::setOrganizationName(QStringLiteral("Quelmar"));
    QGuiApplication::setApplicationName(QStringLiteral("Quelmar"));
    QGuiApplication::setApplicationVersion(QStringLiteral(QUELMAR_VERSION));
    QGuiApplication::setQuitOnLastWindowClosed(true);
}

QSize firstWindowSize(const QRect &available, const QMargins &frame, qreal scale)
{
    return MainWindow::largestFirstSize.boundedTo(roomInside(available.size(), frame, scale)).expandedTo(QSize(1, 1));
}

QSize smallestWindowSize(const QRect &available, const QMargins &frame, qreal scale)
{
    return MainWindow::smallestSize.boundedTo(roomInside(available.size(), frame, scale)).expandedTo(QSize(1, 1));
}

MainWindow::MainWindow(QScreen *screen)
{
    if (screen)
        setScreen(screen);
    setTitle(QStringLiteral("Quelmar"));
    // A window system that tells the frame before the window shows (or draws none) is taken at
    // its word; the others get the assumed frame until they tell.
    const QMargins frame = frameMargins();
    fitToScreen(frame.isNull() ? assumedFrame : frame);
    connect(this, &QWindow::screenChanged, this, [this](QScreen *now) {
        if (now)
            connect(now, &QScreen::availableGeometryChanged, this, &MainWindow::limitToScreen, Qt::UniqueConnection);
        limitToScreen();
    });
    connect(this->screen(), &QScreen::availableGeometryChanged, this, &MainWindow::limitToScreen, Qt::UniqueConnection);
}

void MainWindow::fitToScreen(const QMargins &frame)
{
    m_fittedFrame = frame;
    const QRect available = screen()->availableGeometry();
    m_firstSize = firstWindowSize(available, frame, devicePixelRatio());
    limitToScreen();
    resize(m_firstSize);
    const QSize outer = m_firstSize.grownBy(frame);
    setFramePosition(available.topLeft()
                     + QPoint((available.width() - outer.width()) / 2, (available.height() - outer.height()) / 2));
}

void MainWindow::limitToScreen()
{
    if (screen())
        setMinimumSize(smallestWindowSize(screen()->availableGeometry(), m_fittedFrame, devicePixelRatio()));
}

bool MainWindow::event(QEvent *event)
{
    const bool handled = QQuickView::event(event);
    switch (event->type()) {
    case QEvent::Expose:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowStateChange:
        takeKnownFrame();
        break;
    default:
        break;
    }
    return handled;
}

void MainWindow::takeKnownFrame()
{
    // The window manager tells the frame once it has framed the window (on X11 by
    // _NET_FRAME_EXTENTS, read by frameMargins()); until then it reads as none.
    const QMargins frame = frameMargins();
    if (!isVisible() || frame.isNull() || frame == m_fittedFrame)
        return;
    // A size or state given by anyone else stays; only the smallest size follows the frame.
    if (isStillFirstSize(size(), m_firstSize, devicePixelRatio()) && windowStates() == Qt::WindowNoState) {
        fitToScreen(frame);
    } else {
        m_fittedFrame = frame;
        limitToScreen();
    }
}

QCoro::Task<> MainWindow::start(PluginRegistry &registry)
{
    registerPlugins(registry, windowWhileItLives(this));
    show();
    const QSize before = size();
    const bool firstSize = before == m_firstSize;
    QPointer<MainWindow> self(this);
    co_await quelmar::main(registry, *this);
    if (!self)
        co_return;
    // The library does not size the window: a first size stays the first size (refitted meanwhile
    // when the frame became known), any other the one it was given.
    const QSize kept = firstSize ? m_firstSize : before;
    if (!isStillFirstSize(size(), kept, devicePixelRatio()))
        resize(kept);
}

} // namespace quelmar
