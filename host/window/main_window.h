#pragma once

#include <QQuickView>

#include <qcoro/qcorotask.h>

namespace quelmar {

class PluginRegistry;

/** Names and version of the program; it quits when its last window closes. */
void configureApplication();

/** @brief The program's one window: the library's views run inside it. */
class MainWindow : public QQuickView
{
    Q_OBJECT
public:
    explicit MainWindow(QWindow *parent = nullptr);

    /**
     * Registers the platform services into registry, shows the window and runs the library in
     * it. Handing the content to the library keeps the window's size. Completes once the
     * library's root view is shown.
     */
    QCoro::Task<> start(PluginRegistry &registry);
};

} // namespace quelmar
