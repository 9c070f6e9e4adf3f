// The Quelmar program: opens the main window, registers the platform services and runs the library.
#include "plugins/host_plugins.h"

#include "main/main.h"
#include "platform/plugin_registry.h"

#include <QApplication>
#include <QQuickView>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quelmar"));
    QApplication::setApplicationName(QStringLiteral("Quelmar"));
    QApplication::setApplicationVersion(QStringLiteral(QUELMAR_VERSION));
    QApplication::setQuitOnLastWindowClosed(true);

    QQuickView window;
    window.setTitle(QStringLiteral("Quelmar"));
    window.resize(1280, 800);
    window.setMinimumSize(QSize(360, 560));

    quelmar::PluginRegistry registry;
    quelmar::registerPlugins(registry);

    window.show();
    auto started = quelmar::main(registry, window);
    Q_UNUSED(started);
    return app.exec();
}
