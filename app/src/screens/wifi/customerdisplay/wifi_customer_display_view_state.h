#pragma once

#include "app/row_list_model.h"
#include "models/wifi/wifi_cds_snapshot_model.h"

#include <QAbstractListModel>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace quelmar {

/** @brief One item line of the sale as the display shows it. */
struct CustomerDisplayLine {
    /** The line's place in the snapshot's items: a line keeps it while newer ones arrive. */
    int position = 0;
    QString title;
    QString detail;
    QString amount;
};

/**
 * @brief What the customer display view draws for one snapshot: which screen, the texts of the
 * totals exactly as the PC program sent them, and the item lines worked out here.
 */
class WifiCustomerDisplayViewState : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    /** The screen's WifiCdsSnapshotObject, a WifiCdsSnapshotModel, or an invalid value or null for none. */
    Q_PROPERTY(QVariant snapshot READ snapshotValue WRITE setSnapshot NOTIFY snapshotChanged)
    /** "standby", "sale" or "payment". */
    Q_PROPERTY(QString mode READ mode NOTIFY snapshotChanged)
    Q_PROPERTY(QString standbyTitle READ standbyTitle NOTIFY snapshotChanged)
    Q_PROPERTY(QString companyName READ companyName NOTIFY snapshotChanged)
    Q_PROPERTY(QString customerName READ customerName NOTIFY snapshotChanged)
    /** Newest line first: roles "title", "detail" and "amount". */
    Q_PROPERTY(QAbstractListModel *lines READ lineModel CONSTANT)
    Q_PROPERTY(QString totalPrice READ totalPrice NOTIFY snapshotChanged)
    Q_PROPERTY(QString discountTotal READ discountTotal NOTIFY snapshotChanged)
    Q_PROPERTY(QString grandTotal READ grandTotal NOTIFY snapshotChanged)
    Q_PROPERTY(QString paymentLabel READ paymentLabel NOTIFY snapshotChanged)
    Q_PROPERTY(QString cash READ cash NOTIFY snapshotChanged)
    Q_PROPERTY(QString change READ change NOTIFY snapshotChanged)
    Q_PROPERTY(bool hasQr READ hasQr NOTIFY snapshotChanged)
    Q_PROPERTY(QString qrPayload READ qrPayload NOTIFY snapshotChanged)
    Q_PROPERTY(QString qrAmount READ qrAmount NOTIFY snapshotChanged)

public:
    explicit WifiCustomerDisplayViewState(QObject *parent = nullptr);

    static inline const QString qtyPattern = QStringLiteral("#,##0.###");

    /** A number of an item line. */
    static QString _qty(double value);
    /** The text, or "0" when it is absent, empty or only spaces. */
    static QString _orZero(const std::optional<QString> &text);
    /** The heading of the payment for the PC program's code (exact, upper case). */
    static QString _paymentTypeLabel(const std::optional<QString> &paymentType);

    QVariant snapshotValue() const;
    void setSnapshot(const QVariant &value);
    const std::optional<WifiCdsSnapshotModel> &snapshot() const { return m_snapshot; }

    QString mode() const;
    QString standbyTitle() const;
    QString companyName() const;
    QString customerName() const;
    QAbstractListModel *lineModel() { return &m_lines; }
    const std::vector<CustomerDisplayLine> &lines() const { return m_lines.rows(); }
    QString totalPrice() const;
    QString discountTotal() const;
    QString grandTotal() const;
    QString paymentLabel() const;
    QString cash() const;
    QString change() const;
    bool hasQr() const { return m_snapshot && m_snapshot->hasQr(); }
    QString qrPayload() const;
    QString qrAmount() const;

Q_SIGNALS:
    void snapshotChanged();

private:
    std::vector<CustomerDisplayLine> linesOf() const;

    std::optional<WifiCdsSnapshotModel> m_snapshot;
    RowListModel<CustomerDisplayLine> m_lines{{RowListModel<CustomerDisplayLine>::field("title", &CustomerDisplayLine::title),
                                               RowListModel<CustomerDisplayLine>::field("detail", &CustomerDisplayLine::detail),
                                               RowListModel<CustomerDisplayLine>::field("amount", &CustomerDisplayLine::amount)},
                                              [](const CustomerDisplayLine &line) { return QString::number(line.position); }};
};

} // namespace quelmar
