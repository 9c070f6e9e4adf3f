/*
 * Each pick is recorded first, may wait for the gate's signal, then throws when `fail` is set or
 * returns `next`.
 */
#include "scripted_image_picker.h"

#include "platform/platform_exception.h"

#include <qcoro/qcorosignal.h>

namespace quelmar {

void ScriptedImagePicker::release()
{
    // Clearing `hold` before the signal lets later picks answer at once; `fail` is checked after
    // the wait, so a held pick can still fail.
    hold = false;
    Q_EMIT m_gate.opened();
}

QCoro::Task<std::optional<QByteArray>> ScriptedImagePicker::pickImage(Source source, int maxWidth, int quality)
{
    calls.append({source, maxWidth, quality});
    if (hold)
        co_await qCoro(&m_gate, &PickGate::opened);
    if (fail)
        throw PlatformException(QStringLiteral("unsupported"), QStringLiteral("no camera"));
    co_return next;
}

} // namespace quelmar
