#pragma once

#include "app/screen_state.h"

#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <vector>

namespace quelmar {

/** @brief One tile of the Wi-Fi menu: code, icon, title, subtitle and the page it opens. */
struct WifiMenu {
    QString code;
    QString icon;
    bool iconOutlined;
    QString title;
    QString subtitle;
    QString page;
    QVariantMap args;
};

/** @brief The home page of Wi-Fi mode: who is signed in where, the seven features, sign-out. */
class WifiMainMenuScreenState : public ScreenState
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString userName READ userName NOTIFY headerChanged)
    Q_PROPERTY(QString warehouseName READ warehouseName NOTIFY headerChanged)
    /** The tiles in menu order: "code", "icon", "outlined", "title", "subtitle". */
    Q_PROPERTY(QVariantList tiles READ tileRows CONSTANT)

public:
    using ScreenState::ScreenState;

    static inline const QString signOutMessage = QStringLiteral("ต้องการออกจากระบบ ใช่หรือไม่?");

    static const std::vector<WifiMenu> &menus();

    QString userName() const;
    QString warehouseName() const;
    QVariantList tileRows() const;

    Q_INVOKABLE void openMenu(int index);
    Q_INVOKABLE void signOut() { _signOut(); }

    QCoro::Task<> _signOut();

Q_SIGNALS:
    void headerChanged();

protected:
    void opened() override;
};

} // namespace quelmar
