#pragma once
// The cards of both roads shown with texts and figures a little beyond the samples: long names,
// codes and labels, and stock and prices in the millions and billions, from fake peers on
// loopback. The screenshots draw each one; the tests check that every text stays inside its
// card and clear of the figures, buttons and pills beside it.

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QQuickItem;

namespace quelmar {

class TestApp;

/** @brief One card with long and large data: the view, how it gets its data, what to look at. */
struct LongTextCard {
    QString name;
    QSize size;
    /** The root of the view, as QML text importing Quelmar. */
    QByteArray qml;
    /** Before the view is made: the peer's answers and the sign-in. */
    std::function<void(TestApp &)> prepare;
    /** Once the view is drawn: the lookup or load that fills the card. */
    std::function<void(QQuickItem *root, TestApp &)> act;
    /** The card's object name; of a list, the first card of that name. */
    QString card;
    /**
     * The texts, figures, buttons and pills on the card, by object name ("outer/inner" for an
     * item inside another named one), that must lie inside the card without covering each other.
     */
    QStringList parts;
    /** The texts among the parts that are figures: drawn whole, never cut with an ellipsis. */
    QStringList figures;
};

/** Every card of both roads with its long and large data. */
const std::vector<LongTextCard> &longTextCards();

/** A text of 200 characters: the words repeated. */
QString longText(const QString &words, int length = 200);

} // namespace quelmar
