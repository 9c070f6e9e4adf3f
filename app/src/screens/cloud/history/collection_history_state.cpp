/*
 * Keeps the total and the range text of a collection answer and turns them into the page's summary
 * texts. CollectionHistory::fetch hands them in through setSummary after each latest answer, and
 * QML reads them formatted through summaryFigure and summaryRange.
 */
#include "collection_history_state.h"

#include "app/shown_text.h"

#include "app/app_context.h"
#include "text/safe_number_format.h"

namespace quelmar {

CollectionHistoryState::CollectionHistoryState(ApiOp op, QString caption, bool moneyForEveryone, QObject *parent)
    : HistoryScreenState(op, parent)
    , m_caption(std::move(caption))
    , m_moneyForEveryone(moneyForEveryone)
{
}

// Only stores: the linesChanged that applySearch emits next is what tells QML to read both texts
// again.
void CollectionHistoryState::setSummary(double figure, std::optional<QString> range)
{
    m_figure = figure;
    m_range = std::move(range);
}

ApiService &CollectionHistoryState::cloudApi() const
{
    return context().api();
}

QString CollectionHistoryState::summaryFigure() const
{
    return SafeNumberFormat::safe(m_figure, moneyPattern);
}

QString CollectionHistoryState::summaryRange() const
{
    // A missing range shows as a dash inside the parentheses.
    return ShownText::of(QStringLiteral("วันที่ (") + ShownText::of(m_range.value_or(QStringLiteral("-"))) + u')');
}

} // namespace quelmar
