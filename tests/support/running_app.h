#pragma once

#include "test_app.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickView>

#include <memory>

namespace quelmar {

class QmlDialogs;
class StackNavigator;

/**
 * @brief The app as it runs: the real root view, navigator (with its transitions) and dialogs in
 * an offscreen window, over a TestApp's services.
 */
struct RunningApp {
    std::unique_ptr<TestApp> own;
    TestApp &app;
    QQuickView window;
    AppContext *context = nullptr;

    /** Over a run whose settings a test seeded, or a fresh one. */
    explicit RunningApp(TestApp *seeded = nullptr);
    /** Starts the app; false (with a test failure) when the window never showed. */
    bool start();
    /** Starts the app in Wi-Fi mode, signed in at the PC program @p baseUrl as the test account
     *  (wifi_sign_in.h): user "U01" in warehouse "01". */
    bool startSignedIn(const QString &baseUrl);
    /** Starts the app in cloud mode at the API @p baseUrl, signed in as the test account
     *  (cloud_sign_in.h): an administrator in warehouse "WH01". */
    bool startSignedInCloud(const QString &baseUrl);

    StackNavigator &navigator();
    QmlDialogs &dialogs();
    QObject *openDialog();
    QQuickItem *dialogChild(const QString &name);
    /** Clicks @p item where the window draws it (user_input.h): false, with a test failure, when
     *  it is not drawn. */
    bool click(QQuickItem *item);

    /** Waits until the page stack's transition ended; false (with a test failure) when it never did. */
    bool pageSettled();
    /** Waits until the open dialog is fully open, its opening transition ended; false (with a
     *  test failure) when no dialog opened. */
    bool dialogSettled();

    /** Pushes a page and waits until it is the top page, its push transition ended. Null (with a
     *  test failure) when it never became current. */
    QQuickItem *push(const QString &page, const QVariantMap &args = {});
};

} // namespace quelmar
