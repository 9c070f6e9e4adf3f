#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

namespace quelmar {

class TestApp;
}
class QQuickItem;
namespace quelmar {

/**
 * Once a dialog of the scene has opened (after @p ms), gives the keyboard focus to the item
 * named @p name in the window, as Tab does, so its focus ring shows.
 */
void focusByTabLater(QQuickItem *root, const QString &name, int ms = 300);

/** @brief One screenshot: a view with sample content at a window size. */
struct Scene {
    QString name;
    QSize size;
    /** The root of the view, as QML text importing Quelmar. */
    QByteArray qml;
    /** Runs before the view is made: seed settings, start a sample peer. */
    std::function<void(TestApp &)> prepare;
    /** Runs after the view settled: open a dialog, press a button. */
    std::function<void(QQuickItem *root)> act;
    int settleMs = 400;
};

/** @brief The scenes of every scene_*.cpp file, registered by static objects. */
class SceneRegistry
{
public:
    static std::vector<Scene> &scenes();
};

/** A static `RegisterScene` object in a scene file adds its scene. */
struct RegisterScene {
    explicit RegisterScene(Scene scene) { SceneRegistry::scenes().push_back(std::move(scene)); }
};

} // namespace quelmar
