#pragma once

#include "app/row_list_model.h"
#include "models/api_item_movement_model.h"
#include "screens/cloud/history/history_screen_state.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

namespace quelmar {

/** @brief Every stock movement of the active warehouse over a date range, signed, with the balance after it. */
class ItemMovementScreenState : public HistoryScreenState
{
    Q_OBJECT
    QML_ELEMENT

    /** Roles: title, subtitle, figure, signColor, balanceText, operation, dateText. */
    Q_PROPERTY(QAbstractListModel *rows READ rows CONSTANT)
    Q_PROPERTY(int count READ count NOTIFY linesChanged)

public:
    explicit ItemMovementScreenState(QObject *parent = nullptr);

    QAbstractListModel *rows() { return &m_rows; }
    int count() const { return m_rows.count(); }
    const std::vector<ApiItemMovementModel> &shownLines() const { return m_rows.rows(); }

Q_SIGNALS:
    void linesChanged();

protected:
    QCoro::Task<> fetch(CloudSignIn signIn, QString from, QString to, CallTicket ticket) override;
    void applySearch() override;

private:
    std::vector<ApiItemMovementModel> m_all;
    RowListModel<ApiItemMovementModel> m_rows;
};

} // namespace quelmar
