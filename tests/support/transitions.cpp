/*
 * Waits, for up to five seconds, until no object under a root is mid-transition, and fails the
 * test otherwise. Each object is checked by walking its class chain: a stack view counts as moving
 * while busy, a popup while its visible and opened states differ.
 */
#include "transitions.h"

#include <QObject>
#include <QTest>
#include <QVariant>

namespace quelmar {

namespace {

bool moving(const QObject *object)
{
    // Walking the superclasses also catches subclasses, such as dialogs built on a popup.
    for (const QMetaObject *m = object->metaObject(); m; m = m->superClass()) {
        const QByteArrayView name(m->className());
        if (name == "QQuickStackView")
            return object->property("busy").toBool();
        // Fully open or fully closed; visible but not opened is an enter or exit transition.
        if (name == "QQuickPopup")
            return object->property("visible").toBool() != object->property("opened").toBool();
    }
    return false;
}

bool stillMoving(const QObject *root)
{
    if (moving(root))
        return true;
    const auto children = root->findChildren<QObject *>();
    for (const QObject *child : children) {
        if (moving(child))
            return true;
    }
    return false;
}

} // namespace

bool transitionsEnded(QObject *root)
{
    // A null root fails at once, without waiting.
    const bool ended = root && QTest::qWaitFor([root] { return !stillMoving(root); }, 5000);
    if (!ended)
        QTest::qFail("a page or popup transition never ended", __FILE__, __LINE__);
    return ended;
}

} // namespace quelmar
