#pragma once

#include "platform/image_picker.h"

#include <QList>
#include <QObject>

namespace quelmar {

/** @brief Lets a held pick of ScriptedImagePicker answer. */
class PickGate : public QObject
{
    Q_OBJECT

Q_SIGNALS:
    void opened();
};

/** @brief An image picker that hands out the picture a test gives it, or cancels, or fails. */
class ScriptedImagePicker : public ImagePicker
{
public:
    QCoro::Task<std::optional<QByteArray>> pickImage(Source source, int maxWidth = 1600, int quality = 90) override;

    struct Call {
        Source source;
        int maxWidth;
        int quality;
    };
    QList<Call> calls;
    /** The next answer; none is a cancel. */
    std::optional<QByteArray> next;
    bool fail = false;
    /** The picker stays open (the camera at work, the dialog shown) until release(). */
    bool hold = false;
    /** Lets the held picks answer, and the next ones at once. */
    void release();

private:
    PickGate m_gate;
};

} // namespace quelmar
