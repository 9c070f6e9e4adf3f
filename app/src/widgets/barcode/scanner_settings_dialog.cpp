/*
 * Creates the scanner settings dialog under the anchor's window content and registers it with the
 * navigator as an overlay. It then waits for the dialog's state to emit finished, ends the overlay
 * and deletes the dialog. With no engine or window, or a failed creation, it logs and returns.
 */
#include "scanner_settings_dialog.h"

#include "app/app_context.h"
#include "app/navigator.h"
#include "app/page_locator.h"
#include "core/barcode/barcode_input.h"
#include "widgets/barcode/scanner_settings_dialog_state.h"

#include <QDebug>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <qcoro/qcorosignal.h>

namespace quelmar {

QCoro::Task<> showScannerSettingsDialog(QQuickItem *anchor, BarcodeInput *detector)
{
    QQmlEngine *engine = anchor ? qmlEngine(anchor) : nullptr;
    QQuickWindow *window = anchor ? anchor->window() : nullptr;
    if (!engine || !window) {
        qWarning() << "the scanner settings dialog needs an item of a shown view";
        co_return;
    }
    QVariantMap props;
    props[QStringLiteral("parent")] = QVariant::fromValue(window->contentItem());
    props[QStringLiteral("detector")] = QVariant::fromValue(detector);
    QQmlComponent component(engine, PageLocator::urlOf(QStringLiteral("ScannerSettingsDialog")));
    // Created in the anchor's QML context, so the dialog's bindings resolve there.
    QPointer<QObject> dialog = component.createWithInitialProperties(props, qmlContext(anchor));
    if (!dialog) {
        qWarning() << component.errors();
        co_return;
    }

    // Owned by the window's content, so it goes with the view.
    dialog->setParent(window->contentItem());

    // The dialog is a route above the page: the screen is not current while it is open.
    QPointer<Navigator> navigator = AppContext::of(anchor) ? AppContext::of(anchor)->navigatorPtr() : nullptr;
    // overlayOpened is paired with overlayClosed after the wait, and an overlay-close request
    // calls the dialog's close.
    if (navigator) {
        navigator->overlayOpened();
        QObject::connect(navigator, &Navigator::closeOverlaysRequested, dialog.data(), [dialog] {
            if (dialog)
                QMetaObject::invokeMethod(dialog, "close");
        });
    }
    QPointer<ScannerSettingsDialogState> state
        = qobject_cast<ScannerSettingsDialogState *>(dialog->property("dialogState").value<QObject *>());
    // Without a dialogState the dialog is never opened or awaited, and cleanup runs at once.
    if (state) {
        QMetaObject::invokeMethod(dialog, "open");
        co_await qCoro(state.data(), &ScannerSettingsDialogState::finished);
    }
    if (navigator)
        navigator->overlayClosed();
    // The QPointer covers a dialog already destroyed with the window content during the wait.
    if (dialog)
        dialog->deleteLater();
}

} // namespace quelmar
