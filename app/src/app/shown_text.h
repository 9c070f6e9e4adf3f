#pragma once

#include <QString>
#include <QVariant>

namespace quelmar {

/**
 * @brief A text as far as any view can show it.
 *
 * A back office's broken record can hold a name of megabytes; a view that lays it out (a card
 * title elided after two lines lays out the whole text first) holds the UI thread for a minute and
 * hundreds of megabytes. The shared pieces that hand a peer's texts to the views (every list
 * model, the location lines, the dialogs) cut them here; the records keep them whole, so exports
 * and requests have what the peer sent.
 */
struct ShownText {
    /** More characters than any window shows of one text: a card shows two lines of a few dozen,
     *  a dialog some lines of a hundred. Laying out this many takes a fraction of a millisecond. */
    static constexpr qsizetype maxLength = 4000;

    /** @p text itself (not copied) when it is short enough; otherwise its start and "…", of
     *  maxLength characters, never splitting a character made of two UTF-16 units. */
    static QString of(const QString &text);
    /** A text cut as above; any other value as it is. */
    static QVariant of(const QVariant &value);
};

} // namespace quelmar
