#pragma once

#include "models/wifi/wifi_inventory_model.h"
#include "models/wifi/wifi_product_model.h"
#include "models/wifi/wifi_stock_count_location_model.h"
#include "screens/wifi/order/order_doc_type.h"
#include "screens/wifi/order/order_location_choice.h"
#include "screens/scanning/scanning_screen_state.h"

#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

namespace quelmar {

class AppContext;
class OrderCartNotifier;

/** @brief What a product lookup of the order scan screen found. */
struct OrderLookup {
    enum class Outcome { found, unknown, inactive };
    Outcome outcome = Outcome::unknown;
    std::optional<WifiProductModel> product;
    std::optional<QString> locationCode;
    std::optional<QString> locationName;
    /** None when they could not be read. */
    std::optional<std::vector<WifiInventoryModel>> stockRows;
};

/**
 * @brief The order scan screen: looks a scanned or picked item up on the PC program, shows it
 * with its price, stock and storage location, and adds it with a quantity to the order cart of
 * its kind. Leaving with lines in the cart asks first and empties the cart on yes.
 */
class WifiOrderScanScreenState : public OrderLocationChoice<ScanningScreenState>
{
    Q_OBJECT
    QML_ELEMENT

    /** The kind's code, "SALE" or "RECEIVE"; any other text works as a sale order. */
    Q_PROPERTY(QString docType READ docTypeCode WRITE setDocTypeCode NOTIFY docTypeChanged)
    /** The kind's texts and flags under the names of OrderDocType. */
    Q_PROPERTY(QVariantMap kind READ kind NOTIFY docTypeChanged)
    Q_PROPERTY(QString qtyText READ qtyText WRITE setQtyText NOTIFY qtyTextChanged)
    Q_PROPERTY(bool autoAddOne READ autoAddOne NOTIFY settingsChanged)

    Q_PROPERTY(bool hasProduct READ hasProduct NOTIFY viewChanged)
    Q_PROPERTY(QString itemCode READ itemCode NOTIFY viewChanged)
    Q_PROPERTY(QString description READ description NOTIFY viewChanged)
    Q_PROPERTY(QString groupName READ groupName NOTIFY viewChanged)
    Q_PROPERTY(QString unitName READ unitName NOTIFY viewChanged)
    /** The chosen location's name, else its code; "" when none is chosen. */
    Q_PROPERTY(QString locationLabel READ locationLabel NOTIFY viewChanged)
    Q_PROPERTY(bool pricedByQty READ pricedByQty NOTIFY viewChanged)
    Q_PROPERTY(QString priceText READ priceText NOTIFY viewChanged)
    Q_PROPERTY(QString onhandCaption READ onhandCaption NOTIFY viewChanged)
    Q_PROPERTY(QString onhandText READ onhandText NOTIFY viewChanged)
    Q_PROPERTY(bool onhandShort READ onhandShort NOTIFY viewChanged)

    Q_PROPERTY(QString partnerText READ partnerText NOTIFY cartChanged)
    Q_PROPERTY(bool hasLines READ hasLines NOTIFY cartChanged)
    Q_PROPERTY(QString cartLineText READ cartLineText NOTIFY cartChanged)
    Q_PROPERTY(QString cartSummary READ cartSummary NOTIFY cartChanged)

public:
    explicit WifiOrderScanScreenState(QObject *parent = nullptr);
    ~WifiOrderScanScreenState() override;

    static inline const QString scanFirstMessage = QStringLiteral("กรุณาสแกนสินค้าก่อน");
    static inline const QString emptyCartMessage = QStringLiteral("ยังไม่มีสินค้าในออเดอร์ - สแกนสินค้าก่อน");
    static QString unknownMessage(const QString &code);
    static QString inactiveMessage(const QString &itemCode);
    static QString leaveMessage(int itemCount);
    /** The leave question of a cart whose send went out unanswered: the PC program may hold it. */
    static QString unsettledLeaveMessage(const OrderDocType &kind, int itemCount);
    static QString addedText(const WifiProductModel &product, double qty);

    const OrderDocType &docType() const { return *m_docType; }
    QString docTypeCode() const { return m_docType->code; }
    void setDocTypeCode(const QString &code);
    QVariantMap kind() const;
    QString qtyText() const { return m_qtyText; }
    void setQtyText(const QString &text);
    bool autoAddOne() const;

    const std::optional<WifiProductModel> &product() const { return m_product; }
    const std::optional<std::vector<WifiInventoryModel>> &stockRows() const { return m_stockRows; }
    const std::optional<QString> &locationCode() const { return m_locationCode; }
    bool hasProduct() const { return m_product.has_value(); }
    QString itemCode() const;
    QString description() const;
    QString groupName() const;
    QString unitName() const;
    QString locationLabel() const;
    bool pricedByQty() const { return m_product && m_product->enablePriceLevel; }
    double estimatedPrice() const;
    QString priceText() const;
    /** The on-hand figure at the chosen location (all rows without one); none without rows. */
    std::optional<double> _onhandQty() const;
    QString onhandCaption() const;
    QString onhandText() const;
    bool onhandShort() const;

    QString partnerText() const;
    bool hasLines() const;
    QString cartLineText() const;
    QString cartSummary() const;

    Q_INVOKABLE void addToCart();
    Q_INVOKABLE void stepQty(int step);
    Q_INVOKABLE void chooseLocation() { _chooseLocation(); }
    Q_INVOKABLE void pickPartner() { _pickPartner(); }
    Q_INVOKABLE void openPicker() { _openPicker(); }
    Q_INVOKABLE void openCart();
    Q_INVOKABLE void openTodayOrders();
    Q_INVOKABLE void toggleAutoAdd() { _toggleAutoAdd(); }
    void scanFieldCleared() override { _resetViewData(); }
    /** Back with lines in the cart: asks, and closes the page on yes. */
    Q_INVOKABLE void leave() { _confirmLeaveThenPop(); }

    QCoro::Task<> _lookupProduct(QString code, std::optional<QString> locationCode = std::nullopt,
                                 std::optional<QString> locationName = std::nullopt);
    QCoro::Task<> _addToCart();
    QCoro::Task<> _chooseLocation();
    QCoro::Task<> _pickPartner();
    QCoro::Task<> _openPicker();
    QCoro::Task<> _toggleAutoAdd();
    /** Yes when the page may go: an empty cart, or the worker agreed (the cart is emptied then). */
    QCoro::Task<bool> _confirmLeave();
    QCoro::Task<> _confirmLeaveThenPop();
    /** The storage location with stock a sale line takes: the first default one, else the first. */
    static std::optional<WifiInventoryModel> _autoPickLocation(const std::vector<WifiInventoryModel> &rows);

Q_SIGNALS:
    void docTypeChanged();
    void qtyTextChanged();
    void settingsChanged();
    void viewChanged();
    void cartChanged();
    /** Focus the quantity field with its whole text selected. */
    void focusQtyRequested();

protected:
    void opened() override;
    void scanned(const QString &code) override { _lookupProduct(code); }

private:
    /** The product, and for an active one its receive location (receipts) and stock rows, each
     *  asked only while the page is still shown. Only the product request may fail. */
    QCoro::Task<OrderLookup> _fetchLookup(QString code, std::optional<QString> locationCode,
                                          std::optional<QString> locationName);
    OrderCartNotifier &cart() const;
    void _resetViewData();
    void _focusQtyField();
    void _focusBarcodeField();
    void _showAddedToast(const WifiProductModel &product, double qty);

    const OrderDocType *m_docType = &OrderDocType::sale();
    QString m_qtyText = QStringLiteral("1");
    std::optional<WifiProductModel> m_product;
    std::optional<std::vector<WifiInventoryModel>> m_stockRows;
    std::optional<QString> m_locationCode;
    std::optional<QString> m_locationName;
};

} // namespace quelmar
