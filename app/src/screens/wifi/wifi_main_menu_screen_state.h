#pragma once

#include "app/row_list_model.h"
#include "app/screen_state.h"

#include <QVariantMap>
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
    /** The tiles in menu order: roles "code", "iconName", "outlined", "title", "subtitle". */
    Q_PROPERTY(QAbstractListModel *tiles READ tileModel CONSTANT)

public:
    explicit WifiMainMenuScreenState(QObject *parent = nullptr);

    static inline const QString signOutMessage = QStringLiteral("ต้องการออกจากระบบ ใช่หรือไม่?");

    static const std::vector<WifiMenu> &menus();

    QString userName() const;
    QString warehouseName() const;
    const std::vector<WifiMenu> &tileRows() const { return m_tiles.rows(); }
    QAbstractListModel *tileModel() { return &m_tiles; }

    Q_INVOKABLE void openMenu(int index);
    Q_INVOKABLE void signOut() { _signOut(); }

    QCoro::Task<> _signOut();

Q_SIGNALS:
    void headerChanged();

protected:
    void opened() override;

private:
    RowListModel<WifiMenu> m_tiles{{RowListModel<WifiMenu>::field("code", &WifiMenu::code),
                                    RowListModel<WifiMenu>::field("iconName", &WifiMenu::icon),
                                    RowListModel<WifiMenu>::field("outlined", &WifiMenu::iconOutlined),
                                    RowListModel<WifiMenu>::field("title", &WifiMenu::title),
                                    RowListModel<WifiMenu>::field("subtitle", &WifiMenu::subtitle)}};
};

} // namespace quelmar
