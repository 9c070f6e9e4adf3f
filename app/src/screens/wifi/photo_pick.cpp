/*
 * Opens the platform image picker for a page and turns the chosen JPEG into a data address for an
 * Image. pick keeps the page's busy flag on while the picker is open, shows a check alert when the
 * picker fails, and gives nothing on cancel or when the page went meanwhile.
 */
#include "photo_pick.h"

#include "app/app_context.h"
#include "app/check_alert.h"
#include "app/screen_state.h"
#include "platform/plugin_registry.h"

#include <QDebug>
#include <QPointer>

namespace quelmar {

QCoro::Task<std::optional<QByteArray>> PhotoPick::pick(ScreenState *page, ImagePicker::Source source, BusyFlag &picking)
{
    if (picking.isOn())
        co_return std::nullopt;
    // Watches the page across the await, because the flag lives in the page and may be gone when
    // the picker returns.
    QPointer<ScreenState> self(page);
    AppContext &context = page->context();
    std::optional<QByteArray> bytes;
    bool failed = false;
    picking.set(true);
    try {
        bytes = co_await context.registry().service<ImagePicker>().pickImage(source, 1600, 90);
    } catch (const std::exception &e) {
        qDebug() << "image picker failed:" << e.what();
        failed = true;
    }
    if (!self)
        co_return std::nullopt; // the flag went with its page
    // Cleared before the failure alert, so the photo button is usable again while the alert shows.
    picking.set(false);
    if (failed) {
        const QString message = source == ImagePicker::Source::camera ? cameraFailedMessage : libraryFailedMessage;
        co_await wifiCheckAlert(context, message);
        co_return std::nullopt;
    }
    if (!bytes || bytes->isEmpty())
        co_return std::nullopt; // cancelled
    co_return bytes;
}

QString PhotoPick::dataAddress(const std::optional<QByteArray> &photo)
{
    return photo ? QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(photo->toBase64()) : QString();
}

} // namespace quelmar
