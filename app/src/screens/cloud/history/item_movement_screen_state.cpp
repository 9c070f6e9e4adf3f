/*
 * Shows each stock movement of the active warehouse over the chosen range as a card. fetch takes
 * the latest answer through guardedLoad and keeps every line in m_all. applySearch then puts the
 * lines the search text finds into the row model and emits linesChanged.
 */
#include "item_movement_screen_state.h"

#include "app/app_context.h"
#include "network/services/network_service.h"
#include "screens/cloud/history_lines.h"
#include "text/safe_number_format.h"
#include "theme/app_tokens.h"

#include <QColor>
#include <QPointer>

namespace quelmar {

namespace {

using Line = ApiItemMovementModel;

// Zero counts as an increase, so it takes the success colour, matching the plus sign of the figure
// role.
QColor signColourOf(const Line &line)
{
    return QColor::fromRgba(line.actualQty >= 0 ? AppTokens::success : AppTokens::danger);
}

std::vector<RowListModel<Line>::Role> movementRoles()
{
    return {
        {"title", [](const Line &l) { return QVariant(cardTitleOf(l)); }},
        {"subtitle", [](const Line &l) { return QVariant(cardSubtitleOf(l)); }},
        {"figure",
         [](const Line &l) {
             // A negative quantity carries its own minus sign.
             const QString number = SafeNumberFormat::safe(l.actualQty, HistoryScreenState::qtyPattern);
             // Only a zero or positive quantity gets a leading plus, so a line of 5 reads with a
             // plus before it.
             return QVariant(l.actualQty >= 0 ? QStringLiteral("+") + number : number);
         }},
        {"signColor", [](const Line &l) { return QVariant(signColourOf(l)); }},
        {"balanceText",
         [](const Line &l) {
             return QVariant(QStringLiteral("คงเหลือ ") + SafeNumberFormat::safe(l.balanceQty, HistoryScreenState::qtyPattern));
         }},
        {"operation", [](const Line &l) { return QVariant(l.operationName.value_or(QString()).trimmed()); }},
        {"dateText", [](const Line &l) { return QVariant(l.actualDate.value_or(QString()).trimmed()); }},
    };
}

} // namespace

ItemMovementScreenState::ItemMovementScreenState(QObject *parent)
    : HistoryScreenState(ApiOp::getItemMovement, parent)
    , m_rows(movementRoles())
{
}

QCoro::Task<> ItemMovementScreenState::fetch(CloudSignIn signIn, QString from, QString to, CallTicket ticket)
{
    // The page may be destroyed while the call is awaited, so it is checked again before any
    // member is touched.
    QPointer self(this);
    auto answer = co_await guardedLoad(NetworkService(context().api()).getItemMovement(signIn.warehouseCode, from, to),
                                       ticket);
    if (!self || !answer)
        co_return; // failed (what was shown stays), replaced by a later load, or the page went
    // All lines are kept so that a later change of the search text can filter again without a new
    // load.
    m_all = std::move(*answer);
    applySearch();
}

void ItemMovementScreenState::applySearch()
{
    // An empty search text shows every line. Any other text keeps, in order, the lines whose item
    // texts contain it in lower case.
    m_rows.setRows(searchLines(m_all, searchText()));
    Q_EMIT linesChanged();
}

} // namespace quelmar
