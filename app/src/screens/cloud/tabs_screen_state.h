#pragma once

#include "screens/cloud/cloud_screen_state.h"

#include <QString>
#include <QVariantList>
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

    Q_PROPERTY(QVariantList menus READ menus CONSTANT)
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

    using CloudCheckScreenState::CloudCheckScreenState;

    /** The whole menu table, sign-out last. */
    static const std::vector<CloudMenu> &menuTable();
    /** The entries the frame shows: the table without sign-out. */
    QVariantList menus() const;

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
};

} // namespace quelmar
