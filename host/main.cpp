// The Quelmar program: opens the main window, registers the platform services and runs the library.
#include "window/main_window.h"

#include "platform/plugin_registry.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    quelmar::configureApplication();

    // The services outlive the window: its pages give back what they hold (keep-awake) as they go.
    quelmar::PluginRegistry registry;
    quelmar::MainWindow window;
    auto started = window.start(registry);
    Q_UNUSED(started);
    return app.exec();
}
