#include "main_window.h"

#include "plugins/host_plugins.h"

#include "main/main.h"
#include "platform/plugin_registry.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

namespace quelmar {

void configureApplication()
{
    QGuiApplication::setOrganizationName(QStringLiteral("Quelmar"));
    QGuiApplication::setApplicationName(QStringLiteral("Quelmar"));
    QGuiApplication::setApplicationVersion(QStringLiteral(QUELMAR_VERSION));
    QGuiApplication::setQuitOnLastWindowClosed(true);
}

QSize firstWindowSize(const QRect &available, const QMargins &frame)
{
    const QSize room(available.width() - frame.left() - frame.right(),
                     available.height() - frame.top() - frame.bottom());
    return MainWindow::largestFirstSize.boundedTo(room).expandedTo(QSize(1, 1));
}

MainWindow::MainWindow(QScreen *screen)
{
    if (screen)
        setScreen(screen);
    setTitle(QStringLiteral("Quelmar"));
    fitToScreen();
}

void MainWindow::fitToScreen()
{
    const QRect available = screen()->availableGeometry();
    const QMargins frame = frameMargins();
    m_firstSize = firstWindowSize(available, frame);
    // A screen smaller than the smallest layout still gets a window that fits it.
    setMinimumSize(smallestSize.boundedTo(m_firstSize));
    resize(m_firstSize);
    const QSize outer = m_firstSize.grownBy(frame);
    setFramePosition(available.topLeft()
                     + QPoint((available.width() - outer.width()) / 2, (available.height() - outer.height()) / 2));
}

QCoro::Task<> MainWindow::start(PluginRegistry &registry)
{
    registerPlugins(registry);
    show();
    const QSize frame = size();
    QPointer<MainWindow> self(this);
    co_await quelmar::main(registry, *this);
    if (!self)
        co_return;
    if (size() != frame)
        resize(frame);
    // Many window systems tell the frame only once the window is shown: the first size is fitted
    // again with it, so the title bar does not push the bottom of the page off the screen. A
    // size set by anyone else stays.
    if (size() == m_firstSize && !frameGeometry().isEmpty()
        && !screen()->availableGeometry().contains(frameGeometry()))
        fitToScreen();
}

} // namespace quelmar
