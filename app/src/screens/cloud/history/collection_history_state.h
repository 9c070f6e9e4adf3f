#pragma once

#include "app/row_list_model.h"
#include "network/services/network_service.h"
#include "screens/cloud/history/history_screen_state.h"
#include "screens/cloud/history_lines.h"

#include <QAbstractListModel>
#include <QPointer>

#include <optional>
#include <vector>

namespace quelmar {

/**
 * @brief A history page whose answer is a collection: its lines, a total and the range's text.
 * The total and the money chips are everyone's or the administrator's alone.
 */
class CollectionHistoryState : public HistoryScreenState
{
    Q_OBJECT

    /** Roles: title, subtitle, figure, unit, valueText, unitPriceText, dateText, partnerText. */
    Q_PROPERTY(QAbstractListModel *rows READ rows CONSTANT)
    Q_PROPERTY(int count READ count NOTIFY linesChanged)
    /** False while there are no lines at all ("No data available"); an empty list is true. */
    Q_PROPERTY(bool hasData READ hasData NOTIFY linesChanged)
    Q_PROPERTY(bool showSummary READ showSummary NOTIFY signInRead)
    Q_PROPERTY(bool showValues READ showValues NOTIFY signInRead)
    Q_PROPERTY(QString summaryCaption READ summaryCaption CONSTANT)
    Q_PROPERTY(QString summaryFigure READ summaryFigure NOTIFY linesChanged)
    Q_PROPERTY(QString summaryRange READ summaryRange NOTIFY linesChanged)

public:
    virtual QAbstractListModel *rows() = 0;
    virtual int count() const = 0;
    virtual bool hasData() const = 0;
    /** The total and the money chips: for everyone, or for the administrator alone. */
    bool showSummary() const { return m_moneyForEveryone || signIn().isAdmin; }
    bool showValues() const { return showSummary(); }
    QString summaryCaption() const { return m_caption; }
    QString summaryFigure() const;
    QString summaryRange() const;

Q_SIGNALS:
    void linesChanged();

protected:
    CollectionHistoryState(ApiOp op, QString caption, bool moneyForEveryone, QObject *parent);
    void setSummary(double figure, std::optional<QString> range);
    /** The run's cloud client (kept out of the template, which sees no AppContext). */
    ApiService &cloudApi() const;

private:
    QString m_caption;
    bool m_moneyForEveryone;
    double m_figure = 0;
    std::optional<QString> m_range;
};

/** The page of one collection model: its operation, its total's field and its line model. */
template<class Line, class Collection>
class CollectionHistory : public CollectionHistoryState
{
public:
    using Operation = QCoro::Task<Collection> (NetworkService::*)(QString, QString, QString) const;

    const std::vector<Line> &shownLines() const { return m_rows.rows(); }
    QAbstractListModel *rows() override { return &m_rows; }
    int count() const override { return m_rows.count(); }
    bool hasData() const override { return m_all.has_value(); }

protected:
    CollectionHistory(ApiOp op, QString caption, bool moneyForEveryone, Operation operation, double Collection::*figure,
                      std::vector<typename RowListModel<Line>::Role> roles, QObject *parent)
        : CollectionHistoryState(op, std::move(caption), moneyForEveryone, parent)
        , m_operation(operation)
        , m_figure(figure)
        , m_rows(std::move(roles))
    {
    }

    QCoro::Task<> fetch(CloudSignIn signIn, QString from, QString to, CallTicket ticket) override
    {
        QPointer<CollectionHistoryState> self(this);
        NetworkService service(cloudApi());
        auto answer = co_await guardedLoad((service.*m_operation)(signIn.warehouseCode, from, to), ticket);
        if (!self || !answer)
            co_return; // failed (what was shown stays), replaced by a later load, or the page went
        setSummary((*answer).*m_figure, answer->dateRangeText);
        m_all = std::move(answer->data);
        applySearch();
    }

    void applySearch() override
    {
        m_rows.setRows(m_all ? searchLines(*m_all, searchText()) : std::vector<Line>());
        Q_EMIT linesChanged();
    }

private:
    Operation m_operation;
    double Collection::*m_figure;
    /** None for an answer without "data" ("No data available"); empty until the first answer. */
    std::optional<std::vector<Line>> m_all{std::vector<Line>()};
    RowListModel<Line> m_rows;
};

} // namespace quelmar
