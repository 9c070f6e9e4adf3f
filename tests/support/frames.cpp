/*
 * Test helpers that wait on Quick scene events: a swapped frame, a flickable coming to rest, and
 * fifty quick window resizes.
 */
#include "frames.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

namespace quelmar {

bool drawn(QQuickWindow &window)
{
    // The spy is connected before update(), so a frame swapped straight away is still counted.
    QSignalSpy frames(&window, &QQuickWindow::frameSwapped);
    window.update();
    return frames.wait(5000);
}

bool atRest(QQuickItem *flickable)
{
    const auto resting = [flickable] {
        return !flickable->property("dragging").toBool() && !flickable->property("moving").toBool()
            && flickable->property("verticalOvershoot").toReal() == 0
            && flickable->property("horizontalOvershoot").toReal() == 0;
    };
    const bool rests = flickable && QTest::qWaitFor(resting, 5000);
    if (!rests)
        QTest::qFail(flickable ? "the list never came to rest" : "no list to wait for", __FILE__, __LINE__);
    return rests;
}

bool resizedInBurst(QQuickWindow &window, std::span<const int> widths, bool framePerSize)
{
    for (size_t step = 0; step < 50; ++step) {
        // Widths and heights cycle independently. With two widths, step 4 uses widths[0] and
        // height 1000 - 1*40 = 960.
        window.resize(widths[step % widths.size()], 1000 - int(step % 3) * 40);
        if (!framePerSize)
            QCoreApplication::processEvents();
        else if (!drawn(window))
            return false;
    }
    return true;
}

} // namespace quelmar
