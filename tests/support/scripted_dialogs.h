#pragma once

#include "app/dialogs.h"

#include <QList>
#include <QPointer>

namespace quelmar {

class Navigator;

/**
 * @brief Dialogs that record what was shown and answer from a script.
 *
 * Confirmations answer from `answers` (no when it is empty). With `holdOpen` the next
 * dialog stays open, as a route above the page, until `release()`.
 */
class ScriptedDialogs : public Dialogs
{
    Q_OBJECT

public:
    struct Shown {
        QString kind; // "alert", "confirm" or "snackBar"
        QColor color;
        QString icon;
        QString title;
        QString message;
    };

    explicit ScriptedDialogs(Navigator *navigator = nullptr, QObject *parent = nullptr);

    QCoro::Task<> alert(AlertRequest request) override;
    QCoro::Task<bool> confirm(ConfirmRequest request) override;
    void snackBar(const QString &message, int durationMs = 4000) override;

    void setNavigator(Navigator *navigator) { m_navigator = navigator; }
    /** Answers a held dialog. */
    void release(bool answer = false);
    bool isHolding() const { return m_holding; }
    /** Whether a dialog that was answered has yet to close (it closes on a later turn of the loop). */
    bool isClosing() const { return m_closing > 0; }

    QList<Shown> shown;
    QList<bool> answers;
    bool holdOpen = false;

Q_SIGNALS:
    void opened();
    void released(bool answer);

private:
    QCoro::Task<bool> answer(bool scripted);

    QPointer<Navigator> m_navigator;
    bool m_holding = false;
    int m_closing = 0;
};

} // namespace quelmar
