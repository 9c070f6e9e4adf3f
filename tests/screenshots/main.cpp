// Renders the registered scenes offscreen: quelmar_screenshots [output folder] [scene name...]
#include "scene_registry.h"

#include "picture_server.h"

#include "qml_scene.h"
#include "test_app.h"

#include <QDir>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>

namespace quelmar {

// A function-local static is built on its first call, so it already exists whenever a static
// initialiser in another file first reaches it.
std::vector<Scene> &SceneRegistry::scenes()
{
    static std::vector<Scene> all;
    return all;
}

// The first try waits ms, then it retries every 50 ms until the named item is found, visible and
// focused; the timer is parented to root, so it stops firing once root is destroyed.
void focusByTabLater(QQuickItem *root, const QString &name, int ms)
{
    // Tried until the dialog holding the item is shown: it may open only once an answer came.
    QTimer::singleShot(ms, root, [root, name] {
        QQuickItem *item = root->window() ? root->window()->contentItem()->findChild<QQuickItem *>(name) : nullptr;
        if (item && item->isVisible())
            item->forceActiveFocus(Qt::TabFocusReason);
        if (!item || !item->hasActiveFocus())
            focusByTabLater(root, name, 50);
    });
}

} // namespace quelmar

using namespace quelmar;

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    // Test mode points standard paths at test locations; that cache folder is then wiped so data
    // from an earlier run cannot show in pictures.
    QStandardPaths::setTestModeEnabled(true);
    const QStringList args = app.arguments().mid(1);
    // The first argument is the output folder, "screenshots" by default; any further arguments
    // limit the run to those scene names.
    const QString folder = args.value(0, QStringLiteral("screenshots"));
    const QStringList only = args.mid(1);
    QDir().mkpath(folder);
    QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).removeRecursively();
    // One picture server serves all scenes; its base address replaces "%PICTURES%" in each scene's
    // QML.
    PictureServer pictures;

    int failures = 0;
    for (const Scene &scene : SceneRegistry::scenes()) {
        if (!only.isEmpty() && !only.contains(scene.name))
            continue;
        // Each scene gets a fresh TestApp, so nothing one scene prepares carries into the next.
        TestApp run;
        if (scene.prepare)
            scene.prepare(run);
        // Warnings caught while the scene loads and settles are printed after the picture is
        // saved; they never count as failures.
        WarningGuard warnings;
        QmlScene view(run.context(), scene.size);
        QByteArray qml = scene.qml;
        qml.replace("%PICTURES%", pictures.baseUrl().toUtf8());
        QQuickItem *root = view.load(qml);
        if (!root) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(scene.name), qPrintable(view.errors().join(u'\n')));
            ++failures;
            continue;
        }
        view.settle(scene.settleMs);
        if (scene.act) {
            scene.act(root);
            // Settled again so whatever act changed shows in the grabbed picture.
            view.settle(scene.settleMs);
        }
        const QString path = QDir(folder).filePath(scene.name + QStringLiteral(".png"));
        if (!view.grab().save(path)) {
            std::fprintf(stderr, "%s: could not write %s\n", qPrintable(scene.name), qPrintable(path));
            ++failures;
            continue;
        }
        for (const QString &warning : warnings.warnings())
            std::fprintf(stderr, "%s: warning: %s\n", qPrintable(scene.name), qPrintable(warning));
        std::printf("%s\n", qPrintable(path));
    }
    // Exit status 1 if any scene failed to load or save, 0 otherwise.
    return failures == 0 ? 0 : 1;
}
