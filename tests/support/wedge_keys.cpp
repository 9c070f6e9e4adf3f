#include "wedge_keys.h"

#include "core/barcode/barcode_input.h"
#include "frames.h"

#include <QQuickWindow>
#include <QTest>

namespace quelmar {

WedgeKeys::WedgeKeys(QWindow *window, BarcodeInput &detector)
    : m_window(window)
{
    auto clock = std::make_unique<ManualBarcodeClock>();
    m_clock = clock->handle();
    detector.setClock(std::move(clock));
    // Well apart from any key before.
    m_clock->advance(1000);
}

void WedgeKeys::keys(const QString &text, int gapMs)
{
    // The field a burst types into may have just appeared or taken the focus: it has once a frame
    // is drawn. One wait before the keys; between them only the detector's clock moves.
    if (auto *quick = qobject_cast<QQuickWindow *>(m_window); quick && !drawn(*quick))
        QTest::qFail("the window drew no frame before the keys", __FILE__, __LINE__);
    for (const QChar c : text) {
        m_clock->advance(gapMs);
        QTest::keyClick(m_window, c.toLatin1());
    }
}

void WedgeKeys::scan(const QString &code)
{
    // A scan of its own, well after any key before.
    m_clock->advance(300);
    burst(code);
    enter(scannerGapMs);
}

void WedgeKeys::burst(const QString &keys)
{
    this->keys(keys, scannerGapMs);
}

void WedgeKeys::byHand(const QString &keys)
{
    this->keys(keys, handGapMs);
}

void WedgeKeys::enter(int afterMs)
{
    m_clock->advance(afterMs);
    QTest::keyClick(m_window, Qt::Key_Return);
}

void WedgeKeys::tab(int afterMs)
{
    m_clock->advance(afterMs);
    QTest::keyClick(m_window, Qt::Key_Tab);
}

} // namespace quelmar
