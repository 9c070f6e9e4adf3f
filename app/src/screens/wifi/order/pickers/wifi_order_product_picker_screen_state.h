#pragma once

#include "app/row_list_model.h"
#include "models/wifi/wifi_inventory_model.h"
#include "screens/scanning/scanning_screen_state.h"
#include "screens/wifi/order/pickers/wifi_picker_list_model.h"

#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

namespace quelmar {

/** @brief The item picked for the order scan screen, with the location to take it from (sale only). */
struct OrderProductPick {
    QString itemCode;
    std::optional<QString> locationCode;
    std::optional<QString> locationName;

    /** What the page pops with: "itemCode", and "locationCode"/"locationName" only when set. */
    QVariantMap toVariantMap() const;
    bool operator==(const OrderProductPick &) const = default;
};

/**
 * @brief The product picker of the order screens: the active warehouse's stock completed by the
 * active items without stock (sale), or the active items (receipt); a pick of a sale item also
 * picks a storage location with stock. Pops with an OrderProductPick map, or nothing on back.
 *
 * A scanner's burst into the search field searches for its code, in place of what was typed there.
 */
/** @brief A storage location offered for a picked sale item. */
struct LocationChoiceEntry {
    QString name;
    QString qty;
};

class WifiOrderProductPickerScreenState : public ScanningScreenState
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString docType READ docType WRITE setDocType NOTIFY docTypeChanged)
    Q_PROPERTY(bool receipt READ receipt NOTIFY docTypeChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(quelmar::WifiPickerListModel *rows READ rows CONSTANT)
    Q_PROPERTY(int shownCount READ shownCount NOTIFY shownChanged)
    Q_PROPERTY(bool choosingLocation READ choosingLocation NOTIFY choosingLocationChanged)
    /** The open location choice: the item's picture and heading, and its locations with
     *  roles "name" and "qty". */
    Q_PROPERTY(QString choiceImageUrl READ choiceImageUrl NOTIFY choosingLocationChanged)
    Q_PROPERTY(QString choiceHeading READ choiceHeading NOTIFY choosingLocationChanged)
    Q_PROPERTY(QAbstractListModel *choiceEntries READ choiceEntryModel CONSTANT)

public:
    explicit WifiOrderProductPickerScreenState(QObject *parent = nullptr);

    static inline const QString qtyPattern = QStringLiteral("#,##0.###");
    static inline const QString loadFailedMessage = QStringLiteral("ไม่สามารถอ่านรายการสินค้าได้");
    static inline const QString failureTitle = QStringLiteral("ตรวจสอบ!");

    QString docType() const { return m_docType; }
    void setDocType(const QString &code);
    bool receipt() const { return m_docType == u"RECEIVE"; }
    QString searchText() const { return m_search; }
    void setSearchText(const QString &text);
    WifiPickerListModel *rows() const { return m_model; }
    int shownCount() const { return m_model->rowCount(); }
    const std::vector<WifiInventoryModel> &allRows() const { return m_rows; }
    std::vector<WifiInventoryModel> shownRows() const;
    bool choosingLocation() const { return m_choosing; }
    const QString &choiceImageUrl() const { return m_choiceImageUrl; }
    const QString &choiceHeading() const { return m_choiceHeading; }
    const std::vector<LocationChoiceEntry> &choiceEntries() const { return m_choiceEntries.rows(); }
    QAbstractListModel *choiceEntryModel() { return &m_choiceEntries; }

    /** Picks the row shown at @p index. */
    Q_INVOKABLE void pick(int index);
    /** Answers the open location choice: the entry at @p index, or -1 for none. */
    Q_INVOKABLE void answerLocation(int index);

    /** Trimmed and upper-cased; a missing text counts as empty. */
    static QString _key(const std::optional<QString> &text);
    static std::vector<WifiInventoryModel> _mergeMasterItems(std::vector<WifiInventoryModel> stockRows,
                                                             const std::vector<WifiInventoryModel> &activeItems,
                                                             const std::optional<QString> &warehouseCode,
                                                             const std::optional<QString> &warehouseName);
    static WifiInventoryModel _asZeroStockRow(const WifiInventoryModel &activeItem,
                                              const std::optional<QString> &warehouseCode,
                                              const std::optional<QString> &warehouseName);

    QCoro::Task<> _load();
    QCoro::Task<std::vector<WifiInventoryModel>> _loadSaleList();
    void _applyFilter();
    QCoro::Task<> _pickItem(WifiInventoryModel row);
    QCoro::Task<std::optional<WifiInventoryModel>> _chooseLocation(WifiInventoryModel row,
                                                                   std::vector<WifiInventoryModel> rows);

Q_SIGNALS:
    void docTypeChanged();
    void searchTextChanged();
    void shownChanged();
    void choosingLocationChanged();
    void locationAnswered();

protected:
    void opened() override;
    /** The detector has written the code over the search field's text already. */
    void scanned(const QString &code) override { setSearchText(code); }

private:
    /** The locations of an item with stock; none when they cannot be read. */
    QCoro::Task<std::vector<WifiInventoryModel>> _locationsWithStock(QString itemCode);
    void _close(const OrderProductPick &pick);
    QString _warehouseCode() const;
    WifiPickerEntry _entryOf(const WifiInventoryModel &row) const;

    QString m_docType;
    QString m_search;
    std::vector<WifiInventoryModel> m_rows;
    WifiPickerListModel *m_model;
    bool m_choosing = false;
    QString m_choiceImageUrl;
    QString m_choiceHeading;
    RowListModel<LocationChoiceEntry> m_choiceEntries{{RowListModel<LocationChoiceEntry>::field("name", &LocationChoiceEntry::name),
                                                       RowListModel<LocationChoiceEntry>::field("qty", &LocationChoiceEntry::qty)}};
    int m_answer = -1;
};

} // namespace quelmar
