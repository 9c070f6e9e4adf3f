#pragma once

#include "app/row_list_model.h"
#include "models/api_issue_history_collection_model.h"
#include "screens/cloud/history/history_screen_state.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

namespace quelmar {

/** @brief The goods issued or sold by the active warehouse over a date range, with their total. */
class IssueHistoryScreenState : public HistoryScreenState
{
    Q_OBJECT
    QML_ELEMENT

    /** Roles: title, subtitle, figure, unit, valueText, unitPriceText, dateText, partnerText. */
    Q_PROPERTY(QAbstractListModel *rows READ rows CONSTANT)
    Q_PROPERTY(int count READ count NOTIFY linesChanged)
    /** False while there are no lines at all ("No data available"); an empty list is true. */
    Q_PROPERTY(bool hasData READ hasData NOTIFY linesChanged)
    Q_PROPERTY(bool showSummary READ showSummary NOTIFY linesChanged)
    Q_PROPERTY(bool showValues READ showValues NOTIFY linesChanged)
    Q_PROPERTY(QString summaryCaption READ summaryCaption CONSTANT)
    Q_PROPERTY(QString summaryFigure READ summaryFigure NOTIFY linesChanged)
    Q_PROPERTY(QString summaryRange READ summaryRange NOTIFY linesChanged)

public:
    explicit IssueHistoryScreenState(QObject *parent = nullptr);

    QAbstractListModel *rows() { return &m_rows; }
    int count() const { return m_rows.count(); }
    const std::vector<ApiIssueHistoryModel> &shownLines() const { return m_rows.rows(); }

    static inline const QString caption = QStringLiteral("ยอดรวม (บาท)");

    bool hasData() const { return m_all.has_value(); }
    bool showSummary() const;
    bool showValues() const;
    QString summaryCaption() const { return caption; }
    QString summaryFigure() const;
    QString summaryRange() const;

Q_SIGNALS:
    void linesChanged();

protected:
    QCoro::Task<> fetch(CloudSignIn signIn, QString from, QString to, quint64 number) override;
    void applySearch() override;

private:
    std::optional<ApiIssueHistoryCollectionModel> m_collection;
    std::optional<std::vector<ApiIssueHistoryModel>> m_all;
    RowListModel<ApiIssueHistoryModel> m_rows;
};

} // namespace quelmar
