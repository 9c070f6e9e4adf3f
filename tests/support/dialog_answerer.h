#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>

class QDialog;

namespace quelmar {

/**
 * @brief Answers the modal dialogs a platform service opens, as the user would: every visible
 * top-level dialog is handed to `answer` (by default it is cancelled). Keeps the class names of
 * the dialogs it answered.
 */
class DialogAnswerer : public QObject
{
    Q_OBJECT
public:
    explicit DialogAnswerer(QObject *parent = nullptr);

    std::function<void(QDialog *dialog)> answer;
    QStringList answered;

private:
    void answerVisibleDialogs();

    QTimer m_poll;
};

} // namespace quelmar
