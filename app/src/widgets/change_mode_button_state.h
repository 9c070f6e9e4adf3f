#pragma once

#include "app/screen_state.h"

#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

namespace quelmar {

/** @brief The mode switch: after a yes, forgets the mode, empties both carts and restarts. */
class ChangeModeButtonState : public ScreenState
{
    Q_OBJECT
    QML_ELEMENT

public:
    using ScreenState::ScreenState;

    static inline const QString confirmMessage =
        QStringLiteral("ต้องการกลับไปเลือกวิธีเชื่อมต่อใหม่ ใช่หรือไม่?");

    Q_INVOKABLE void press();
    QCoro::Task<> pressed();
};

} // namespace quelmar
