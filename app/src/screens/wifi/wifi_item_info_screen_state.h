#pragma once

#include "app/row_list_model.h"
#include "models/wifi/wifi_inventory_model.h"
#include "models/wifi/wifi_product_model.h"
#include "stock/stock_location_line.h"
#include "screens/scanning/scanning_screen_state.h"
#include "platform/image_picker.h"

#include <QByteArray>
#include <QQuickItem>
#include <QColor>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <vector>

namespace quelmar {

/**
 * @brief Scan to check: looks a code up on the PC program and shows the product, its stock in
 * the active warehouse with the stock health, its locations and picture; uploads a new photo.
 */
class WifiItemInfoScreenState : public ScanningScreenState
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool hasProduct READ hasProduct NOTIFY resultChanged)
    Q_PROPERTY(QString description1 READ description1 NOTIFY resultChanged)
    Q_PROPERTY(QString description2 READ description2 NOTIFY resultChanged)
    Q_PROPERTY(QString itemCode READ itemCode NOTIFY resultChanged)
    Q_PROPERTY(QString stockCaption READ stockCaption NOTIFY resultChanged)
    Q_PROPERTY(QString stockValue READ stockValue NOTIFY resultChanged)
    Q_PROPERTY(QString stockUnit READ stockUnit NOTIFY resultChanged)
    Q_PROPERTY(QColor stockColor READ stockColor NOTIFY resultChanged)
    Q_PROPERTY(QString stockBadge READ stockBadge NOTIFY resultChanged)
    Q_PROPERTY(QString priceValue READ priceValue NOTIFY resultChanged)
    Q_PROPERTY(QString priceUnit READ priceUnit NOTIFY resultChanged)
    Q_PROPERTY(QString unitName READ unitName NOTIFY resultChanged)
    Q_PROPERTY(QString groupName READ groupName NOTIFY resultChanged)
    /** Roles of StockLocationLine. */
    Q_PROPERTY(QAbstractListModel *locations READ locationModel CONSTANT)
    Q_PROPERTY(int locationCount READ locationCount NOTIFY resultChanged)
    /** The current picture when it is a photo of this device: a data: address, else "". */
    Q_PROPERTY(QString photoSource READ photoSource NOTIFY pictureChanged)
    /** The current picture when it is the PC program's: its address, else "". */
    Q_PROPERTY(QString serverPictureAddress READ serverPictureAddress NOTIFY pictureChanged)
    Q_PROPERTY(bool hasPicture READ hasPicture NOTIFY pictureChanged)
    Q_PROPERTY(bool hasPickedPhoto READ hasPickedPhoto NOTIFY pictureChanged)
    /** A photo is being taken or chosen; the photo buttons wait for it. */
    Q_PROPERTY(bool picking READ picking NOTIFY pickingChanged)

public:
    explicit WifiItemInfoScreenState(QObject *parent = nullptr);
    ~WifiItemInfoScreenState() override;

    static inline const QString qtyPattern = QStringLiteral("#,##0.###");
    static inline const QString pricePattern = QStringLiteral("#,##0.00");
    static inline const QString notFoundMessage = QStringLiteral("ไม่พบสินค้าจากบาร์โค้ดนี้");
    static inline const QString encodeFailedMessage = QStringLiteral("อ่านไฟล์รูปไม่สำเร็จ ลองถ่ายใหม่อีกครั้ง");
    static inline const QString uploadFailedMessage = QStringLiteral("บันทึกรูปภาพไม่สำเร็จ");

    bool hasProduct() const { return m_product.has_value(); }
    const std::optional<WifiProductModel> &product() const { return m_product; }
    const std::vector<WifiInventoryModel> &stockRows() const { return m_stockRows; }
    const std::optional<double> &totalOnHand() const { return m_total; }
    QString description1() const;
    QString description2() const;
    QString itemCode() const;
    QString stockCaption() const;
    QString stockValue() const;
    QString stockUnit() const;
    QColor stockColor() const;
    QString stockBadge() const;
    QString priceValue() const;
    QString priceUnit() const;
    QString unitName() const;
    QString groupName() const;
    const std::vector<StockLocationLine> &locationRows() const { return m_locationRows.rows(); }
    QAbstractListModel *locationModel() { return &m_locationRows; }
    int locationCount() const { return int(m_stockRows.size()); }

    const QString &photoSource() const { return m_photoSource; }
    QString serverPictureAddress() const;
    bool hasPicture() const { return !photoSource().isEmpty() || !serverPictureAddress().isEmpty(); }
    bool hasPickedPhoto() const { return m_pickedPhoto.has_value(); }
    bool picking() const { return m_picking.isOn(); }
    /** The PC program's picture of the shown product, or none. */
    std::optional<QString> _serverImageUrl() const;

    Q_INVOKABLE void takePhoto() { _pickImage(ImagePicker::Source::camera); }
    Q_INVOKABLE void choosePhoto() { _pickImage(ImagePicker::Source::library); }
    Q_INVOKABLE void saveImage() { _saveImage(); }

    QCoro::Task<> _lookup(QString code);
    QCoro::Task<> _pickImage(ImagePicker::Source source);
    QCoro::Task<> _saveImage();

Q_SIGNALS:
    void resultChanged();
    void pictureChanged();
    void pickingChanged();

protected:
    void scanned(const QString &code) override { _lookup(code); }

private:
    /** A product found by its code, with its stock rows (none and no total when unreadable). */
    struct ItemLookup {
        WifiProductModel product;
        std::vector<WifiInventoryModel> stockRows;
        std::optional<double> total;
    };

    /** The product and its stock; fails with the alert's text, also for an unknown code, and
     *  then has the failure sound made and the result cleared under the alert. */
    QCoro::Task<ItemLookup> _fetch(QString code);
    /** The product; fails for an unknown code. */
    QCoro::Task<WifiProductModel> _fetchProduct(QString code);
    QCoro::Task<> _upload(QString itemCode, QByteArray photo, std::optional<QString> serverUrl);
    /** Clears the scan field and gives it the focus, ready for the next scan. */
    void _resetInput();
    void _clearResult();
    void _showResult();
    void _photoChanged();

    std::optional<WifiProductModel> m_product;
    std::vector<WifiInventoryModel> m_stockRows;
    std::optional<double> m_total;
    std::optional<QByteArray> m_pickedPhoto;
    BusyFlag m_picking{[this] { Q_EMIT pickingChanged(); }};
    std::optional<QByteArray> m_uploadedPhoto;
    QString m_photoSource;
    RowListModel<StockLocationLine> m_locationRows{StockLocationLine::roles()};
};

} // namespace quelmar
