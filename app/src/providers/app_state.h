#pragma once

#include "models/api_company_model.h"
#include "models/api_user_model.h"
#include "models/api_warehouse_model.h"
#include "models/wifi/wifi_user_model.h"
#include "models/wifi/wifi_warehouse_model.h"
#include "providers/app_mode_provider.h"
#include "providers/dashboard_providers.h"
#include "providers/wifi/unsettled_count.h"
#include "providers/wifi/unsettled_item_create.h"
#include "providers/wifi/unsettled_order_cancel.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <map>
#include <optional>

namespace quelmar {

class OrderCartNotifier;

/**
 * @brief The one state container of a run: the providers of sign-in and screen-spanning state.
 *
 * "read" is the getter, "watch" the change signal, "set" the setter. The settings
 * stores write the preferences first and then set these.
 */
class AppState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("AppState belongs to the run")

    Q_PROPERTY(QString appModeName READ appModeNameOrEmpty NOTIFY appModeChanged)
    Q_PROPERTY(QString wifiServerUrl READ wifiServerUrlOrEmpty NOTIFY wifiServerUrlChanged)
    Q_PROPERTY(QString wifiUserDisplayName READ wifiUserDisplayName NOTIFY wifiUserChanged)
    Q_PROPERTY(QString wifiWarehouseName READ wifiWarehouseName NOTIFY wifiWarehouseChanged)
    Q_PROPERTY(QString companyName READ companyName NOTIFY registerCompanyChanged)
    Q_PROPERTY(QString baseUrl READ baseUrl WRITE setBaseUrl NOTIFY baseUrlChanged)
    Q_PROPERTY(QString version READ version WRITE setVersion NOTIFY versionChanged)
    Q_PROPERTY(quelmar::DashboardProviders *dashboard READ dashboardPtr CONSTANT)

public:
    explicit AppState(QObject *parent = nullptr);
    ~AppState() override;

    // appModeProvider
    const std::optional<AppMode> &appMode() const { return m_appMode; }
    void setAppMode(std::optional<AppMode> mode);
    // wifiServerUrlProvider
    const std::optional<QString> &wifiServerUrl() const { return m_wifiServerUrl; }
    void setWifiServerUrl(std::optional<QString> url);
    // wifiUserProvider
    const std::optional<WifiUserModel> &wifiUser() const { return m_wifiUser; }
    void setWifiUser(std::optional<WifiUserModel> user);
    // wifiWarehouseProvider
    const std::optional<WifiWarehouseModel> &wifiWarehouse() const { return m_wifiWarehouse; }
    void setWifiWarehouse(std::optional<WifiWarehouseModel> warehouse);
    // registerCompanyProvider
    const std::optional<ApiCompanyModel> &registerCompany() const { return m_registerCompany; }
    void setRegisterCompany(std::optional<ApiCompanyModel> company);
    // userLoginProvider
    const std::optional<ApiUserModel> &userLogin() const { return m_userLogin; }
    void setUserLogin(std::optional<ApiUserModel> user);
    // warehouseProvider
    const std::optional<ApiWarehouseModel> &warehouse() const { return m_warehouse; }
    void setWarehouse(std::optional<ApiWarehouseModel> warehouse);
    // baseUrlProvider, versionProvider
    const QString &baseUrl() const { return m_baseUrl; }
    void setBaseUrl(const QString &url);
    const QString &version() const { return m_version; }
    void setVersion(const QString &version);

    /** @brief orderCartProvider: the one cart of an order kind code, created empty at first use. */
    OrderCartNotifier *orderCart(const QString &code);
    /** @brief Count saves of the run whose outcome is not known, by line, whichever page made them. */
    UnsettledCounts &unsettledCounts() { return m_unsettledCounts; }
    /** @brief New items of the run whose create has no known outcome, by item code. */
    UnsettledItemCreates &unsettledItemCreates() { return m_unsettledItemCreates; }
    /** @brief Order cancels of the run whose outcome is not known, by order. */
    UnsettledCancels &unsettledCancels() { return m_unsettledCancels; }

    /** @brief The dashboard providers (key figures, min/max lists, monthly sales, loaded flag). */
    DashboardProviders &dashboard() const { return *m_dashboard; }
    DashboardProviders *dashboardPtr() const { return m_dashboard; }

    QString appModeNameOrEmpty() const { return m_appMode ? appModeName(*m_appMode) : QString(); }
    QString wifiServerUrlOrEmpty() const { return m_wifiServerUrl.value_or(QString()); }
    QString wifiUserDisplayName() const { return m_wifiUser ? m_wifiUser->displayName() : QString(); }
    QString wifiWarehouseName() const;
    QString companyName() const { return m_registerCompany ? m_registerCompany->companyName.value_or(QString()) : QString(); }

Q_SIGNALS:
    void appModeChanged();
    void wifiServerUrlChanged();
    void wifiUserChanged();
    void wifiWarehouseChanged();
    void registerCompanyChanged();
    void userLoginChanged();
    void warehouseChanged();
    void baseUrlChanged();
    void versionChanged();

private:
    std::optional<AppMode> m_appMode;
    std::optional<QString> m_wifiServerUrl;
    std::optional<WifiUserModel> m_wifiUser;
    std::optional<WifiWarehouseModel> m_wifiWarehouse;
    std::optional<ApiCompanyModel> m_registerCompany;
    std::optional<ApiUserModel> m_userLogin;
    std::optional<ApiWarehouseModel> m_warehouse;
    QString m_baseUrl;
    QString m_version;
    std::map<QString, OrderCartNotifier *> m_carts;
    UnsettledCounts m_unsettledCounts;
    UnsettledItemCreates m_unsettledItemCreates;
    UnsettledCancels m_unsettledCancels;
    DashboardProviders *m_dashboard;
};

} // namespace quelmar
