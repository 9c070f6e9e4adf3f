#pragma once

#include "app/row_list_model.h"
#include "models/wifi/wifi_product_model.h"
#include "models/wifi/wifi_quick_add_master_model.h"
#include "screens/scanning/scanning_screen_state.h"

#include <QByteArray>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace quelmar {

/** @brief An entry of a form dropdown: the code as the value, the description (else the code) as the text. */
struct FormOption {
    QString value;
    QString text;

    static std::vector<RowListModel<FormOption>::Role> roles()
    {
        return {RowListModel<FormOption>::field("value", &FormOption::value),
                RowListModel<FormOption>::field("text", &FormOption::text)};
    }
    static QString key(const FormOption &option) { return option.value; }
};

/**
 * @brief Scan a code the PC program does not know yet and add it as a new item: name,
 * description, unit, group, prices when the shop allows them, and an optional photo.
 *
 * The master data (units, groups and the shop's two permissions) is loaded when the page
 * opens; a shop that does not allow adding items from the device gets the blocked view.
 */
class WifiQuickAddItemScreenState : public ScanningScreenState
{
    Q_OBJECT
    QML_ELEMENT

    /** Non-empty when the page cannot be used: the reason the blocked view shows. */
    Q_PROPERTY(QString blockMessage READ blockMessageText NOTIFY masterChanged)
    Q_PROPERTY(bool allowSetPrice READ allowSetPrice NOTIFY masterChanged)
    /** The form's dropdowns: roles "value" (the code) and "text". */
    Q_PROPERTY(QAbstractListModel *unitOptions READ unitOptionModel CONSTANT)
    Q_PROPERTY(QAbstractListModel *groupOptions READ groupOptionModel CONSTANT)
    Q_PROPERTY(QString unitCode READ unitCodeText WRITE chooseUnit NOTIFY choiceChanged)
    Q_PROPERTY(QString groupCode READ groupCodeText WRITE chooseGroup NOTIFY choiceChanged)
    /** The scanned code waiting to be saved; "" while the empty state shows. */
    Q_PROPERTY(QString newItemCode READ newItemCode NOTIFY newItemCodeChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY formChanged)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY formChanged)
    Q_PROPERTY(QString salePrice READ salePrice WRITE setSalePrice NOTIFY formChanged)
    Q_PROPERTY(QString cost READ cost WRITE setCost NOTIFY formChanged)
    Q_PROPERTY(bool hasPhoto READ hasPhoto NOTIFY photoChanged)
    /** The photo as a data: address, else "". */
    Q_PROPERTY(QString photoSource READ photoSource NOTIFY photoChanged)
    /** A photo is being taken; the photo button waits for it. */
    Q_PROPERTY(bool picking READ picking NOTIFY pickingChanged)

public:
    explicit WifiQuickAddItemScreenState(QObject *parent = nullptr);
    ~WifiQuickAddItemScreenState() override;

    static inline const QString notAllowedMessage =
        QStringLiteral("ร้านยังไม่ได้เปิดใช้งานการเพิ่มสินค้าจากมือถือ\nกรุณาติดต่อผู้ดูแลระบบของร้าน");
    static inline const QString masterFailedMessage = QStringLiteral("ไม่สามารถเตรียมข้อมูลเพิ่มสินค้าได้");
    static inline const QString oneAtATimeMessage =
        QStringLiteral("บันทึกหรือล้างสินค้าตัวนี้ก่อน แล้วค่อยสแกนตัวถัดไป");
    static inline const QString alreadyExistsMessage = QStringLiteral("บาร์โค้ดนี้มีสินค้าอยู่แล้ว\n");
    static inline const QString uncertainScanMessage =
        QStringLiteral("อ่านรหัสจากเครื่องยิงไม่ได้แน่ชัด (แป้นพิมพ์เป็นภาษาไทย)\nกรุณาเปลี่ยนแป้นพิมพ์เป็นภาษาอังกฤษแล้วสแกนใหม่");
    static inline const QString noCodeMessage = QStringLiteral("กรุณาสแกนบาร์โค้ดสินค้าก่อน");
    static inline const QString noNameMessage = QStringLiteral("กรุณาป้อนชื่อสินค้า");
    static inline const QString noUnitMessage = QStringLiteral("กรุณาเลือกหน่วยนับ");
    static inline const QString noGroupMessage = QStringLiteral("กรุณาเลือกกลุ่มสินค้า");
    static inline const QString uploadFailedNote = QStringLiteral("\n(อัพโหลดรูปไม่สำเร็จ)");
    static inline const QString savedTitle = QStringLiteral("เพิ่มสินค้าสำเร็จ");

    /** The number a price field sends: its trimmed text as a plain decimal number, else 0. */
    static inline const QString badPriceMessage = QStringLiteral("ราคาขายต้องเป็นตัวเลขตั้งแต่ 0 ขึ้นไป");
    static inline const QString badCostMessage = QStringLiteral("ราคาทุนต้องเป็นตัวเลขตั้งแต่ 0 ขึ้นไป");

    /** A price field read as a typed figure ("1,200" is 1200), empty as 0; none for any text
     *  that is not a figure of 0 or more ("12,5"). */
    static std::optional<double> priceOf(const QString &text);


    const std::optional<WifiQuickAddMasterModel> &master() const { return m_master; }
    /** None until the first load has ended; "" when the page may be used. */
    const std::optional<QString> &blockMessage() const { return m_blockMessage; }
    QString blockMessageText() const { return m_blockMessage.value_or(QString()); }
    bool allowSetPrice() const { return m_master && m_master->allowSetPrice; }
    const std::vector<FormOption> &unitOptions() const { return m_unitOptions.rows(); }
    const std::vector<FormOption> &groupOptions() const { return m_groupOptions.rows(); }
    QAbstractListModel *unitOptionModel() { return &m_unitOptions; }
    QAbstractListModel *groupOptionModel() { return &m_groupOptions; }
    const std::optional<QString> &unitCode() const { return m_unitCode; }
    const std::optional<QString> &groupCode() const { return m_groupCode; }
    QString unitCodeText() const { return m_unitCode.value_or(QString()); }
    QString groupCodeText() const { return m_groupCode.value_or(QString()); }
    void chooseUnit(const QString &code);
    void chooseGroup(const QString &code);

    QString newItemCode() const { return m_newItemCode; }
    QString name() const { return m_name; }
    QString description() const { return m_description; }
    QString salePrice() const { return m_salePrice; }
    QString cost() const { return m_cost; }
    void setName(const QString &text);
    void setDescription(const QString &text);
    void setSalePrice(const QString &text);
    void setCost(const QString &text);

    bool hasPhoto() const { return m_photo.has_value(); }
    bool picking() const { return m_picking.isOn(); }
    QString photoSource() const;

    Q_INVOKABLE void loadMaster() { _loadMaster(); }
    Q_INVOKABLE void save() { _save(); }
    Q_INVOKABLE void takePhoto() { _takePhoto(); }
    Q_INVOKABLE void removePhoto();
    /** The scan field's clear button: the form hides, what was typed in it stays. */
    Q_INVOKABLE void dropNewItemCode();
    void scanFieldCleared() override { dropNewItemCode(); }

    QCoro::Task<> _loadMaster();
    QCoro::Task<> _onScan(QString code);
    QCoro::Task<> _refuseUncertainScan();
    QCoro::Task<> _save();
    QCoro::Task<> _takePhoto();
    void _resetScan();
    void _clearForm();

protected:
    void opened() override;
    void scanned(const QString &code) override { _onScan(code); }
    /** A new item is made only of a code read as the scanner meant: this one is refused. */
    void scannedUncertain(const QString &code) override;

Q_SIGNALS:
    void masterChanged();
    void choiceChanged();
    void newItemCodeChanged();
    void formChanged();
    void photoChanged();
    void pickingChanged();

private:
    /** The master data, or the text of the failure that kept it away (the blocked view's reason). */
    struct MasterAnswer {
        std::optional<WifiQuickAddMasterModel> master;
        QString failure;
    };

    void _setNewItemCode(const QString &code);
    void _photoChanged();
    QCoro::Task<MasterAnswer> _fetchMaster();
    /** Creates the item and uploads its photo: the created code and the upload note. A failed
     *  create makes the failure sound and fails. */
    QCoro::Task<std::pair<QString, QString>> _create(QString itemCode, QString name, QString description,
                                                     QString unitCode, QString groupCode, double price, double cost,
                                                     std::optional<QByteArray> photo);
    /** The product the PC program has under the code, if any; a failure makes the failure sound. */
    QCoro::Task<std::optional<WifiProductModel>> _lookup(QString code);

    std::optional<WifiQuickAddMasterModel> m_master;
    std::optional<QString> m_blockMessage;
    std::optional<QString> m_unitCode;
    std::optional<QString> m_groupCode;
    QString m_newItemCode;
    QString m_name;
    QString m_description;
    QString m_salePrice;
    QString m_cost;
    std::optional<QByteArray> m_photo;
    BusyFlag m_picking{[this] { Q_EMIT pickingChanged(); }};
    QString m_photoSource;
    RowListModel<FormOption> m_unitOptions{FormOption::roles(), FormOption::key};
    RowListModel<FormOption> m_groupOptions{FormOption::roles(), FormOption::key};
};

} // namespace quelmar
