#pragma once

#include <QObject>
#include <QString>

namespace quelmar {

/** @brief The in-memory order cart of one order kind, kept for the whole run. */
class OrderCartNotifier : public QObject
{
    Q_OBJECT

public:
    explicit OrderCartNotifier(QString code, QObject *parent = nullptr);

    const QString &code() const { return m_code; }
    bool isEmpty() const { return m_lineCount == 0; }

    /** Back to the empty cart: no lines, no partner, an empty remark. */
    void clear();

Q_SIGNALS:
    void changed();

private:
    QString m_code;
    int m_lineCount = 0;
};

} // namespace quelmar
