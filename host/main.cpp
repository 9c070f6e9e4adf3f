// The Quelmar program: opens the main window, registers the platform services and runs the library.
#include "window/main_window.h"
#include "window/single_instance.h"

#include "platform/plugin_registry.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    quelmar::configureApplication();

    // One copy per user's settings: a second one would keep settings of its own beside the first's.
    quelmar::SingleInstance instance;
    if (!instance.claim())
        return quelmar::handOverToRunningCopy(instance);

    // The services outlive the window: its pages give back what they hold (keep-awake) as they go.
    quelmar::PluginRegistry registry;
    quelmar::MainWindow window;
    QObject::connect(&instance, &quelmar::SingleInstance::showRequested, &window,
                     [&window] { quelmar::bringToFront(window); });
    auto started = window.start(registry);
    Q_UNUSED(started);
    return app.exec();
}
