#pragma once

#include "app/screen_state.h"
#include "models/wifi/wifi_customer_model.h"
#include "models/wifi/wifi_supplier_model.h"
#include "screens/wifi/order/pickers/wifi_picker_list_model.h"

#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <variant>
#include <vector>

namespace quelmar {

/** @brief A customer or a supplier as the partner picker lists it. */
struct WifiPartnerEntry {
    QString code;
    QString detail;
    QString name;
    std::variant<WifiCustomerModel, WifiSupplierModel> raw;

    static WifiPartnerEntry of(const WifiCustomerModel &customer);
    static WifiPartnerEntry of(const WifiSupplierModel &supplier);

    /** What the page pops with: "kind" ("customer" or "supplier") and "record", the raw
     *  record's fields under the PC program's names. */
    QVariantMap toVariantMap() const;
};

/**
 * @brief The partner picker of the order screens: the PC program's customers (sale) or
 * suppliers (receipt) with a search; a tap pops with the chosen record, back with nothing.
 */
class WifiPartnerPickerScreenState : public ScreenState
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString docType READ docType WRITE setDocType NOTIFY docTypeChanged)
    Q_PROPERTY(QString pickPartnerTitle READ pickPartnerTitle NOTIFY docTypeChanged)
    Q_PROPERTY(QString partnerNoun READ partnerNoun NOTIFY docTypeChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(quelmar::WifiPickerListModel *entries READ entries CONSTANT)
    Q_PROPERTY(int shownCount READ shownCount NOTIFY shownChanged)

public:
    explicit WifiPartnerPickerScreenState(QObject *parent = nullptr);

    static inline const QString failureTitle = QStringLiteral("ตรวจสอบ!");

    QString docType() const { return m_docType; }
    void setDocType(const QString &code);
    bool suppliers() const { return m_docType == u"RECEIVE"; }
    QString pickPartnerTitle() const;
    QString partnerNoun() const;
    QString searchText() const { return m_search; }
    void setSearchText(const QString &text);
    WifiPickerListModel *entries() const { return m_model; }
    int shownCount() const { return m_model->rowCount(); }
    const std::vector<WifiPartnerEntry> &allEntries() const { return m_entries; }
    std::vector<WifiPartnerEntry> shownEntries() const;

    /** Closes the page with the entry shown at @p index. */
    Q_INVOKABLE void pick(int index);

    QCoro::Task<> _load();
    void _applyFilter();

Q_SIGNALS:
    void docTypeChanged();
    void searchTextChanged();
    void shownChanged();

protected:
    void opened() override;

private:
    QCoro::Task<std::vector<WifiPartnerEntry>> _fetch();

    QString m_docType;
    QString m_search;
    std::vector<WifiPartnerEntry> m_entries;
    WifiPickerListModel *m_model;
};

} // namespace quelmar
