#pragma once

// A signed-in cloud run on the fake cloud API, and its pages shown as the shell's body.
#include "fake_cloud_api.h"
#include "frames.h"
#include "network/api_service.h"
#include "providers/app_state.h"
#include "test_app.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>

#include <memory>

namespace quelmar {

inline const QString testEmail = QStringLiteral("shop@example.com");
inline const QString testApiKey = QStringLiteral("KEY-123");

/** Company, user (administrator for group "01") and warehouse "WH01"; the endpoint is the fake's. */
inline void signInCloud(TestApp &app, FakeCloudApi &fake, const QString &userGroup = QStringLiteral("01"),
                        bool withWarehouse = true)
{
    if (!app.context().api().isBound())
        app.context().api().setBaseUrl(fake.baseUrl());
    ApiCompanyModel company;
    company.email = testEmail;
    company.companyName = QStringLiteral("ร้านทดสอบ");
    app.state().setRegisterCompany(company);
    ApiUserModel user;
    user.userCode = QStringLiteral("U1");
    user.apiKey = testApiKey;
    user.userGroupCode = userGroup;
    app.state().setUserLogin(user);
    // What a sign-in hands the cloud client: every call goes with it.
    app.context().api().setCredentials(testEmail, testApiKey);
    if (withWarehouse)
        app.state().setWarehouse(ApiWarehouseModel{QStringLiteral("WH01"), QStringLiteral("คลังหน้าร้าน")});
}

/** A page state shown as the shell's body, then opened. */
template<class State>
std::unique_ptr<State> openShown(TestApp &app)
{
    auto state = std::make_unique<State>();
    app.navigator().replaceAll(QStringLiteral("TabsScreen"));
    app.navigator().showState(state.get());
    state->attach(&app.context());
    return state;
}

/** The state of a loaded page, shown as the shell's body and loading again (an answer that came
 *  before the page counted as shown was dropped). */
template<class State>
State *showLoadedPage(TestApp &app, QQuickItem *root)
{
    auto *state = root ? root->findChild<State *>() : nullptr;
    if (state) {
        app.navigator().replaceAll(QStringLiteral("TabsScreen"));
        app.navigator().showState(state);
        if (state->metaObject()->indexOfMethod("load()") >= 0)
            QMetaObject::invokeMethod(state, "load");
    }
    return state;
}

/** The item named @p objectName under @p root that is visible and whose centre lies inside @p area. */
inline QQuickItem *shownIn(QQuickItem *root, const QString &objectName, const QQuickItem *area)
{
    if (!root || !root->isVisible())
        return nullptr;
    if (root->objectName() == objectName) {
        const QPointF centre = area->mapFromItem(root, QPointF(root->width() / 2, root->height() / 2));
        if (root->width() > 0 && root->height() > 0 && area->contains(centre))
            return root;
    }
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = shownIn(child, objectName, area))
            return found;
    }
    return nullptr;
}

/** Whether @p item, as laid out, lies within the width of @p box. */
inline bool withinWidthOf(const QQuickItem *item, const QQuickItem *box)
{
    const QRectF drawn = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    const QRectF room = box->mapRectToScene(QRectF(0, 0, box->width(), box->height()));
    return drawn.left() >= room.left() - 0.5 && drawn.right() <= room.right() + 0.5;
}

} // namespace quelmar
