#include "main_window.h"

#include "plugins/host_plugins.h"

#include "main/main.h"
#include "platform/plugin_registry.h"

#include <QGuiApplication>
#include <QPointer>

namespace quelmar {

void configureApplication()
{
    QGuiApplication::setOrganizationName(QStringLiteral("Quelmar"));
    QGuiApplication::setApplicationName(QStringLiteral("Quelmar"));
    QGuiApplication::setApplicationVersion(QStringLiteral(QUELMAR_VERSION));
    QGuiApplication::setQuitOnLastWindowClosed(true);
}

MainWindow::MainWindow(QWindow *parent)
    : QQuickView(parent)
{
    setTitle(QStringLiteral("Quelmar"));
    resize(1280, 800);
    setMinimumSize(QSize(360, 560));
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
}

} // namespace quelmar
