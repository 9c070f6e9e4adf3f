// The mode chooser, as the first run shows it.
#include "scene_registry.h"

namespace quelmar {
namespace {

const RegisterScene firstScreen(Scene{
    QStringLiteral("first_screen"), QSize(420, 800),
    QByteArrayLiteral("import Quelmar\nFirstScreen {}\n"), {}, {}, 300});

} // namespace
} // namespace quelmar
