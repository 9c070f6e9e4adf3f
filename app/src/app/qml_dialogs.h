#pragma once

#include "app/dialogs.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace quelmar {

class Navigator;

/** @brief The answer channel between a dialog view and the code awaiting it. */
class DialogResult : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the dialogs service")

public:
    using QObject::QObject;
    /** The first answer counts; later ones are ignored. */
    Q_INVOKABLE void finish(bool answer);
    bool isDone() const { return m_done; }

Q_SIGNALS:
    void finished(bool answer);

private:
    bool m_done = false;
};

/** @brief The dialogs service shown as QML popups over the root view. */
class QmlDialogs : public Dialogs
{
    Q_OBJECT

public:
    explicit QmlDialogs(Navigator &navigator, QObject *parent = nullptr);

    Q_INVOKABLE void attachView(QQuickItem *host);

    QCoro::Task<> alert(AlertRequest request) override;
    QCoro::Task<bool> confirm(ConfirmRequest request) override;
    void snackBar(const QString &message, int durationMs = 4000) override;

    /** Open dialog views, newest last (for tests). */
    QList<QObject *> openDialogs() const;

private:
    QCoro::Task<bool> show(QString view, QVariantMap props);
    void closeAll();

    Navigator &m_navigator;
    QPointer<QQuickItem> m_host;
    QList<QPointer<QObject>> m_open;
};

} // namespace quelmar
