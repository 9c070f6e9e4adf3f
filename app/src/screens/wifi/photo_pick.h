#pragma once

#include "platform/image_picker.h"

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace quelmar {

class BusyFlag;
class ScreenState;

/** @brief A photo of an item taken with the camera or chosen from the library by a page. */
struct PhotoPick {
    static inline const QString cameraFailedMessage = QStringLiteral("เปิดกล้องไม่สำเร็จ");
    static inline const QString libraryFailedMessage = QStringLiteral("เปิดคลังรูปภาพไม่สำเร็จ");

    /**
     * The JPEG the user took or chose; nothing when cancelled, when the picker failed (its
     * check alert shown) or when @p page went meanwhile. @p picking, the page's own, is on while
     * the picker is open: a second pick meanwhile gives nothing at once and opens no second one.
     */
    static QCoro::Task<std::optional<QByteArray>> pick(ScreenState *page, ImagePicker::Source source, BusyFlag &picking);

    /** The photo as a data: address for an Image, "" for none. Encoded once by the caller: the
     *  view reads the address on every redraw. */
    static QString dataAddress(const std::optional<QByteArray> &photo);
};

} // namespace quelmar
