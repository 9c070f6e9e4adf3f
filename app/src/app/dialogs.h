#pragma once

#include <QColor>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

namespace quelmar {

/** @brief What the alert dialog shows: accent colour, icon name (Material), message and title. */
struct AlertRequest {
    QColor color;
    QString icon;
    QString message;
    QString title;
};

/** @brief What the confirmation dialog asks; its title is always "ยืนยัน". */
struct ConfirmRequest {
    QColor color;
    QString icon;
    QString message;
};

/** @brief The shared message and yes/no dialogs, awaited by the screens. */
class Dialogs : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    /** Completes when the dialog has closed, by its button or a tap outside. */
    virtual QCoro::Task<> alert(AlertRequest request) = 0;
    /** Yes only when "ใช่" was pressed; closed in any other way is no. */
    virtual QCoro::Task<bool> confirm(ConfirmRequest request) = 0;
    /** A short notice at the bottom of the window; it outlives navigation. Returns at once. */
    virtual void snackBar(const QString &message, int durationMs = 4000) = 0;
};

} // namespace quelmar
