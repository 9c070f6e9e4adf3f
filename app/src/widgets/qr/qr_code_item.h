#pragma once

#include "widgets/qr/qr_code_matrix.h"

#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quelmar {

/**
 * @brief Draws a text as a square QR code, black on white with a quiet margin, as large as
 * the shorter side of the item and centred in it.
 */
class QrCodeItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    /** The white border around the symbol, in pixels. */
    Q_PROPERTY(qreal margin READ margin WRITE setMargin NOTIFY marginChanged)
    /** Modules a side of the current symbol; 0 when nothing is drawn. */
    Q_PROPERTY(int modules READ modules NOTIFY textChanged)

public:
    explicit QrCodeItem(QQuickItem *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    qreal margin() const { return m_margin; }
    void setMargin(qreal margin);
    int modules() const { return m_matrix.size; }

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void textChanged();
    void marginChanged();

private:
    QString m_text;
    qreal m_margin = 10;
    QrCodeMatrix m_matrix;
};

} // namespace quelmar
