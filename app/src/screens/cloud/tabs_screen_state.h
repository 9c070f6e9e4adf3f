#pragma once

#include "app/row_list_model.h"
#include "screens/cloud/cloud_screen_state.h"

#include <QAbstractListModel>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <vector>

namespace quelmar {

/** @brief One entry of the cloud menu and the view of its page. */
struct CloudMenu {
    QString id;
    QString label;
    QString icon;
    /** The view shown for the entry; empty for sign-out, which has no page. */
    QString view;
};

/**
 * @brief The cloud shell: which menu entry is selected, the header texts, the version, sign-out.
 *
 * The selected entry's page is found by its view name; the selection is not stored, so
 * the shell always opens on the dashboard.
 */
class TabsScreenState : public CloudCheckScreenState
{
    Q_OBJECT
    QML_ELEMENT

    /** The entries the frame shows, sign-out left out; roles: menuId, menuLabel, menuIcon. */
    Q_PROPERTY(QAbstractListModel *menus READ menuModel CONSTANT)
    Q_PROPERTY(QString selectedId READ selectedId NOTIFY selectionChanged)
    Q_PROPERTY(QString title READ title NOTIFY selectionChanged)
    Q_PROPERTY(QString pageView READ pageView NOTIFY selectionChanged)
    Q_PROPERTY(bool showAppBar READ showAppBar NOTIFY selectionChanged)
    Q_PROPERTY(QString companyName READ companyName NOTIFY headerChanged)
    Q_PROPERTY(QString warehouseName READ warehouseName NOTIFY headerChanged)
    Q_PROPERTY(QString userLine READ userLine NOTIFY headerChanged)
    Q_PROPERTY(QString versionText READ versionText NOTIFY headerChanged)

public:
    static inline const QString logoutQuestion = QStringLiteral("ต้องการออกจากระบบ ใช่หรือไม่?");

    explicit TabsScreenState(QObject *parent = nullptr);

    /** The whole menu table, sign-out last. */
    static const std::vector<CloudMenu> &menuTable();
    QAbstractListModel *menuModel() { return &m_menus; }
    const std::vector<CloudMenu> &menus() const { return m_menus.rows(); }

    const QString &selectedId() const { return m_selected.id; }
    QString title() const { return m_selected.label; }
    QString pageView() const { return m_selected.view; }
    bool showAppBar() const { return m_selected.id != u"Main"; }

    /** Empty where there is none: the frame shows its own placeholder then. */
    QString companyName() const;
    QString warehouseName() const;
    QString userLine() const;
    QString versionText() const;

    /** Selects an entry by its id; an id outside the table selects the dashboard. */
    Q_INVOKABLE void select(const QString &id);
    Q_INVOKABLE void logout() { _logout(); }

    QCoro::Task<> _getVersion();
    QCoro::Task<> _logout();

Q_SIGNALS:
    void selectionChanged();
    void headerChanged();

protected:
    void opened() override;

private:
    CloudMenu m_selected = menuTable().front();
    RowListModel<CloudMenu> m_menus{{RowListModel<CloudMenu>::field("menuId", &CloudMenu::id),
                                     RowListModel<CloudMenu>::field("menuLabel", &CloudMenu::label),
                                     RowListModel<CloudMenu>::field("menuIcon", &CloudMenu::icon)}};
};

} // namespace quelmar
