#pragma once

#include "app/row_list_model.h"
#include "app/screen_state.h"
#include "screens/wifi/order/order_location_choice.h"
#include "models/wifi/wifi_stock_count_location_model.h"
#include "providers/wifi/order_cart_line.h"
#include "screens/wifi/order/order_doc_type.h"

#include <QAbstractListModel>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

namespace quelmar {

class OrderCartNotifier;

/** @brief One cart line as its card shows it. */
struct OrderCartRow {
    OrderCartLine line;
    bool showPrice = false;
    bool needsLocation = false;
};

/**
 * @brief The order cart before it is sent: partner, lines with price, location and quantity,
 * the remark; sends the cart as one pending order to the PC program.
 */
class WifiOrderCartScreenState : public OrderLocationChoice<ScreenState>
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString docType READ docTypeCode WRITE setDocTypeCode NOTIFY docTypeChanged)
    Q_PROPERTY(QVariantMap kind READ kind NOTIFY docTypeChanged)
    Q_PROPERTY(QAbstractListModel *lines READ lines CONSTANT)
    Q_PROPERTY(int lineCount READ lineCount NOTIFY cartChanged)
    Q_PROPERTY(QString partnerName READ partnerName NOTIFY cartChanged)
    Q_PROPERTY(QString remark READ remark WRITE setRemark NOTIFY cartChanged)
    Q_PROPERTY(QString estimateText READ estimateText NOTIFY cartChanged)
    Q_PROPERTY(QString estimateNote READ estimateNote NOTIFY cartChanged)

public:
    explicit WifiOrderCartScreenState(QObject *parent = nullptr);

    static inline const QString noLinesMessage = QStringLiteral("ยังไม่มีรายการสินค้าในตะกร้า");
    static inline const QString notNumberMessage = QStringLiteral("กรุณาป้อนจำนวนเป็นตัวเลข");
    static inline const QString clearMessage = QStringLiteral("ต้องการล้างรายการทั้งหมด ใช่หรือไม่?");
    static inline const QString sentTitle = QStringLiteral("ส่งออเดอร์สำเร็จ");
    /** Under the busy overlay while the window's close waits for the send's outcome. */
    static inline const QString closeWaitsNote =
        QStringLiteral("กำลังรอเครื่องคอมพิวเตอร์ตอบรับออเดอร์\nหน้าต่างจะปิดเมื่อทราบผลการส่ง");
    static QString missingLocationsMessage(int count);
    static QString sendQuestion(int lineCount);
    static QString sentMessage(const QString &orderNo);
    static QString removeQuestion(const QString &description);
    static QString qtyFieldLabel(const QString &unitName);

    const OrderDocType &docType() const { return *m_docType; }
    QString docTypeCode() const { return m_docType->code; }
    void setDocTypeCode(const QString &code);
    QVariantMap kind() const;
    QAbstractListModel *lines() { return &m_rows; }
    int lineCount() const { return m_rows.count(); }
    QString partnerName() const;
    QString remark() const;
    void setRemark(const QString &text);
    QString estimateText() const;
    QString estimateNote() const;
    /** While the window's close waits for the send, that is what the page says. */
    QString busyNote() const override;

    Q_INVOKABLE void stepQty(int index, int step);
    /** What the quantity dialog of a line shows: "title", "label" and "text". */
    Q_INVOKABLE QVariantMap qtyDialogOf(int index) const;
    /** The quantity dialog closed: @p accepted for "ตกลง" or Enter, with the field's text. */
    Q_INVOKABLE void qtyEdited(int index, const QString &text, bool accepted) { _qtyEdited(index, text, accepted); }
    Q_INVOKABLE void remove(int index) { _remove(index); }
    Q_INVOKABLE void changeLocation(int index) { _changeLocation(index); }
    Q_INVOKABLE void pickPartner() { _pickPartner(); }
    Q_INVOKABLE void clearAll() { _clearAll(); }
    Q_INVOKABLE void submit() { _submit(); }

    QCoro::Task<> _qtyEdited(int index, QString text, bool accepted);
    QCoro::Task<> _remove(int index);
    QCoro::Task<> _changeLocation(int index);
    QCoro::Task<> _pickPartner();
    QCoro::Task<> _clearAll();
    QCoro::Task<> _submit();

Q_SIGNALS:
    void docTypeChanged();
    void cartChanged();

protected:
    void opened() override;

private:
    OrderCartNotifier &cart() const;
    void _showCart();
    const OrderCartLine *lineAt(int index) const;

    const OrderDocType *m_docType = &OrderDocType::sale();
    RowListModel<OrderCartRow> m_rows;
};

} // namespace quelmar
