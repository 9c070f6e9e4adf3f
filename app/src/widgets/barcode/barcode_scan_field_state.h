#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quelmar {

/** @brief What the scan field reads from the scanner settings: whether to hide the on-screen keyboard. */
class BarcodeScanFieldState : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool hideSoftKeyboard READ hideSoftKeyboard NOTIFY settingsChanged)

public:
    explicit BarcodeScanFieldState(QObject *parent = nullptr);

    bool hideSoftKeyboard() const;

Q_SIGNALS:
    void settingsChanged();
};

} // namespace quelmar
