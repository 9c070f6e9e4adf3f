// The cards of both roads with long texts and large figures (tests/support/long_card_texts.h).
#include "scene_registry.h"

#include "long_card_texts.h"

#include <memory>

namespace quelmar {
namespace {

// Evaluated once during static initialization, this lambda turns every card from longTextCards()
// into a registered scene.
const bool registered = [] {
    // Set by each scene's prepare so that its act, which receives only the root item, can hand the
    // run to the card; prepare must therefore run before act.
    static TestApp *run = nullptr;
    static std::vector<std::unique_ptr<RegisterScene>> kept;
    for (const LongTextCard &card : longTextCards()) {
        Scene scene;
        scene.name = card.name;
        scene.size = card.size;
        scene.qml = card.qml;
        const auto prepare = card.prepare;
        scene.prepare = [prepare](TestApp &app) {
            run = &app;
            prepare(app);
        };
        const auto act = card.act;
        if (act)
            scene.act = [act](QQuickItem *root) { act(root, *run); };
        scene.settleMs = 900;
        kept.push_back(std::make_unique<RegisterScene>(std::move(scene)));
    }
    return true;
}();

} // namespace
} // namespace quelmar
