// Long names, codes and labels and figures in the millions and billions, from fake peers on
// loopback, on the real pages of both roads: every text, figure, button and pill of a card is
// drawn inside the card, the card inside the window, and none of them covers another; the
// figures among them are drawn whole.
#include "frames.h"
#include "long_card_texts.h"
#include "qml_scene.h"
#include "test_app.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <algorithm>

using namespace quelmar;

namespace {

/** The item at "outer/inner" under @p root, by object names. */
QQuickItem *itemAt(QQuickItem *root, const QString &path)
{
    QQuickItem *item = root;
    for (const QString &name : path.split(u'/')) {
        item = item ? findItem(item, name) : nullptr;
    }
    return item;
}

/** Where @p item paints, in its own coordinates: a text its laid-out lines, beyond its box when it overflows. */
QRectF paintedRect(const QQuickItem *item)
{
    const QVariant contentWidth = item->property("contentWidth");
    if (!item->inherits("QQuickText") || !contentWidth.isValid())
        return QRectF(0, 0, item->width(), item->height());
    const qreal width = contentWidth.toReal();
    const qreal height = item->property("contentHeight").toReal();
    const int horizontal = item->property("effectiveHorizontalAlignment").toInt();
    qreal left = 0;
    if (horizontal & Qt::AlignRight)
        left = item->width() - width;
    else if (horizontal & Qt::AlignHCenter)
        left = (item->width() - width) / 2;
    const int vertical = item->property("verticalAlignment").toInt();
    qreal top = 0;
    if (vertical & Qt::AlignBottom)
        top = item->height() - height;
    else if (vertical & Qt::AlignVCenter)
        top = (item->height() - height) / 2;
    return QRectF(left, top, width, height);
}

/** Whether an item of that name under @p root is shown (a busy overlay still covering the page). */
bool anyShown(QQuickItem *root, const QString &objectName)
{
    if (!root->isVisible())
        return false;
    if (root->objectName() == objectName)
        return true;
    const auto children = root->childItems();
    return std::any_of(children.cbegin(), children.cend(), [&](QQuickItem *child) { return anyShown(child, objectName); });
}

QString describe(const QRectF &r)
{
    return QStringLiteral("(%1, %2, %3 × %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class LongCardTextsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void partsStayInsideTheirCard_data();
    void partsStayInsideTheirCard();
};

void LongCardTextsTest::partsStayInsideTheirCard_data()
{
    QTest::addColumn<int>("index");
    const auto &cards = longTextCards();
    for (int i = 0; i < int(cards.size()); ++i)
        QTest::newRow(qPrintable(cards[size_t(i)].name)) << i;
}

void LongCardTextsTest::partsStayInsideTheirCard()
{
    QFETCH(int, index);
    const LongTextCard &card = longTextCards()[size_t(index)];
    TestApp app;
    card.prepare(app);
    QmlScene scene(app.context(), card.size);
    QQuickItem *root = scene.load(card.qml);
    QVERIFY2(root, qPrintable(scene.errors().join(u'\n')));
    if (card.act)
        card.act(root, app);

    // Filled once every part is there; a part named with a trailing "?" may be hidden.
    const auto partOf = [&](QString path, bool *optional) {
        *optional = path.endsWith(u'?');
        if (*optional)
            path.chop(1);
        QQuickItem *cardItem = itemAt(root, card.card);
        return cardItem ? itemAt(cardItem, path) : nullptr;
    };
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            QQuickItem *cardItem = itemAt(root, card.card);
            if (!cardItem || !cardItem->isVisible() || anyShown(root, QStringLiteral("busyOverlay")))
                return false;
            for (const QString &path : card.parts) {
                bool optional = false;
                QQuickItem *part = partOf(path, &optional);
                if (!part || (!optional && (!part->isVisible() || part->width() <= 0)))
                    return false;
            }
            return true;
        }(),
        10000);
    QVERIFY(drawn(scene.view()));

    QQuickItem *cardItem = itemAt(root, card.card);
    const QRectF cardRect(0, 0, cardItem->width(), cardItem->height());
    const QRectF inWindow = cardItem->mapRectToScene(cardRect);
    QVERIFY2(inWindow.left() >= -0.5 && inWindow.right() <= scene.view().width() + 0.5,
             qPrintable(QStringLiteral("the card stands at ") + describe(inWindow) + QStringLiteral(" in a window ")
                        + QString::number(scene.view().width()) + QStringLiteral(" wide")));

    std::vector<std::pair<QString, QRectF>> drawnParts;
    for (const QString &path : card.parts) {
        bool optional = false;
        QQuickItem *part = partOf(path, &optional);
        if (!part->isVisible() || part->width() <= 0)
            continue;
        const QRectF rect = part->mapRectToItem(cardItem, paintedRect(part));
        QVERIFY2(cardRect.adjusted(-0.5, -0.5, 0.5, 0.5).contains(rect),
                 qPrintable(path + QStringLiteral(" is drawn at ") + describe(rect) + QStringLiteral(", outside its card ")
                            + describe(cardRect)));
        for (const auto &[other, otherRect] : drawnParts) {
            if (path.startsWith(other + u'/'))
                continue; // a text inside its own pill
            const QRectF both = rect.intersected(otherRect);
            QVERIFY2(both.width() < 0.5 || both.height() < 0.5,
                     qPrintable(path + QStringLiteral(" ") + describe(rect) + QStringLiteral(" covers ") + other
                                + QStringLiteral(" ") + describe(otherRect)));
        }
        drawnParts.emplace_back(path, rect);
    }
    for (const QString &path : card.figures) {
        bool optional = false;
        QQuickItem *figure = partOf(path, &optional);
        QVERIFY2(!figure->property("truncated").toBool(),
                 qPrintable(path + QStringLiteral(" is cut: ") + figure->property("text").toString()));
    }
    // What a shop sees of the card, kept for a look.
    const QString shot = QStringLiteral(QT_TESTCASE_BUILDDIR "/") + card.name + QStringLiteral(".png");
    scene.grab().save(shot);
}

QTEST_MAIN(LongCardTextsTest)
#include "tst_long_card_texts.moc"
