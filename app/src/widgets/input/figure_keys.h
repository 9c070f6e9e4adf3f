#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QKeyEvent;

namespace quelmar {

/**
 * @brief Placed inside a figure field (a quantity, a price): the digit row types the digits on its
 * keys, and the point key a decimal point, whatever keyboard layout is active.
 *
 * Under the Thai layout those keys type "ๅ/-ภถุึคตจ"; a figure field has no use for them, so each is
 * handed to the field as the digit of its key. The key's position comes from KeyPosition; where an
 * event carries none, the Kedmanee table gives the key of a Thai character. Other keys, the keypad
 * and Shift's characters (Thai digits among them) stay as typed.
 */
class FigureKeys : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

    /** Off: the field takes every key as typed. */
    Q_PROPERTY(bool enabled MEMBER m_enabled NOTIFY enabledChanged)

public:
    explicit FigureKeys(QObject *parent = nullptr);

    /** The digit or point the key of @p event stands for in a figure, when the layout typed
     *  something else there; none otherwise. */
    static std::optional<QChar> figureOf(const QKeyEvent &event);

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void enabledChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QQuickItem> m_field;
    bool m_enabled = true;
};

} // namespace quelmar
