// The Quelmar program: opens the main window, registers the platform services and runs the library.
#include "window/main_window.h"

#include "platform/plugin_registry.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    quelmar::configureApplication();

    quelmar::MainWindow window;
    quelmar::PluginRegistry registry;
    auto started = window.start(registry);
    Q_UNUSED(started);
    return app.exec();
}
