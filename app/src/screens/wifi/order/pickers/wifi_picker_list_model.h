#pragma once

#include <QAbstractListModel>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace quelmar {

/** @brief One entry of a picker list, its texts made once when the list is loaded. */
struct WifiPickerEntry {
    QString title;
    QString caption;
    QString qtyText;
    QString unitName;
    QString imageUrl;
    /** The lower-case texts a search looks in. */
    QStringList searchTexts;
};

/**
 * @brief The shown entries of a picker for a ListView: every loaded entry and the indexes that
 * pass the search, so a search over thousands of entries copies no texts.
 */
class WifiPickerListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by a picker's state")

public:
    enum Role {
        TitleRole = Qt::UserRole + 1,
        CaptionRole,
        QtyTextRole,
        UnitNameRole,
        ImageUrlRole,
    };
    Q_ENUM(Role)

    explicit WifiPickerListModel(QObject *parent = nullptr);

    void setEntries(std::vector<WifiPickerEntry> entries);
    /** Shows the entries one of whose search texts contains @p query (trimmed, lower-cased first);
     *  an empty query shows them all. The order stays. */
    void applyQuery(const QString &query);

    /** The index among the loaded entries of the entry shown at @p row; -1 outside the list. */
    int sourceIndex(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    void _show(std::vector<int> shown);

    std::vector<WifiPickerEntry> m_entries;
    std::vector<int> m_shown;
};

} // namespace quelmar
