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
