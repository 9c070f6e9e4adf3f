// List cards, header, date range bar, item pictures and the viewer offscreen, with pictures
// served on loopback.
#include "qml_scene.h"
#include "user_input.h"
#include "sample_jpeg.h"
#include "test_app.h"
#include "transitions.h"
#include "frames.h"

#include <QHttpServer>
#include <QHttpServerResponse>
#include <QStandardPaths>
#include <QtTest>

using namespace quelmar;

namespace {

// A 64×48 solid image encoded for /picture. Its size is checked later in the viewer (enlarged) and
// through the image provider (as is).
QByteArray png()
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(QColor(0x60A5FA));
    return encodedImage(image);
}

// Searches the whole window by object name. The result is null while no viewer exists, which the
// tests read as closed.
QQuickItem *viewerIn(QmlScene &scene)
{
    return scene.view().contentItem()->findChild<QQuickItem *>(QStringLiteral("viewerPicture"));
}

} // namespace

class CleanWidgetsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void viewsLoadWithoutWarnings_data();
    void viewsLoadWithoutWarnings();
    void cardTakesTapsAnywhereAndPlacesItsChild();
    void cardShadowLooksAsItsFullLayers_data();
    void cardShadowLooksAsItsFullLayers();
    void headerHidesWhatIsEmptyAndStopsLongTitles();
    void dateRangeBarPlacesItsTrailingView_data();
    void dateRangeBarPlacesItsTrailingView();
    void thumbnailTaps_data();
    void thumbnailTaps();
    void thumbnailWhileItsPictureLoads_data();
    void thumbnailWhileItsPictureLoads();
    void viewerCloses_data();
    void viewerCloses();
    void responsiveBuilderFollowsItsOwnWidth();
    void helpersReachTheViews();
    void imageProviderServesPlainImages_data();
    void imageProviderServesPlainImages();

private:
    // The path is appended to the loopback address and the port the server listens on.
    QString address(const QString &path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path); }

    // One server serves all the test functions and is started once in initTestCase.
    QHttpServer m_server;
    quint16 m_port = 0;
    /** Requests for "/slow", answered when a test lets them go. */
    std::vector<std::shared_ptr<QHttpServerResponder>> m_slow;
};

void CleanWidgetsTest::initTestCase()
{
    // Test mode moves the standard paths to test locations. Clearing the cache stops pictures kept
    // by an earlier run from answering without a request.
    QStandardPaths::setTestModeEnabled(true);
    QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).removeRecursively();
    m_server.route(QStringLiteral("/picture"),
                   [] { return QHttpServerResponse(QByteArrayLiteral("image/png"), png()); });
    // /slow keeps the responder and does not answer. The responder is move-only, so a shared
    // pointer holds it in the vector until a test writes to it.
    m_server.route(QStringLiteral("/slow"), [this](const QHttpServerRequest &, QHttpServerResponder &&responder) {
        m_slow.push_back(std::make_shared<QHttpServerResponder>(std::move(responder)));
    });
    m_server.route(QStringLiteral("/missing"),
                   [] { return QHttpServerResponse(QHttpServerResponse::StatusCode::NotFound); });
    // listen returns port 0 when it fails, which the check below catches.
    m_port = m_server.listen(QHostAddress::LocalHost);
    QVERIFY(m_port);
}

void CleanWidgetsTest::viewsLoadWithoutWarnings_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<QVariantMap>("props");
    // Each view loads with only the properties it needs to draw, and any warning fails the row.
    QTest::newRow("CleanListCard") << "CleanListCard" << QVariantMap{{"accent", "#4d7c0f"}};
    QTest::newRow("CleanCardHeader") << "CleanCardHeader"
                                     << QVariantMap{{"title", "น้ำดื่ม"}, {"figure", "12"}, {"unit", "ขวด"}};
    QTest::newRow("MetaChip") << "MetaChip" << QVariantMap{{"icon", "qr_code"}, {"text", "8850001"}};
    QTest::newRow("StatusBadge") << "StatusBadge" << QVariantMap{{"color", "#dc2626"}, {"text", "หมด"}};
    QTest::newRow("DateRangeBar") << "DateRangeBar" << QVariantMap{{"fromText", "01/12/2026"}, {"toText", "15/12/2026"}};
    QTest::newRow("ItemThumbnail") << "ItemThumbnail" << QVariantMap{{"size", 56}};
    QTest::newRow("ResponsiveBuilder") << "ResponsiveBuilder" << QVariantMap();
}

void CleanWidgetsTest::viewsLoadWithoutWarnings()
{
    QFETCH(QString, view);
    QFETCH(QVariantMap, props);
    TestApp app;
    WarningGuard guard;
    QmlHost host(app.context());
    QVERIFY2(host.load(view, props), qPrintable(host.errors().join(u'\n')));
    QVERIFY2(guard.warnings().isEmpty(), qPrintable(guard.warnings().join(u'\n')));
}

void CleanWidgetsTest::cardTakesTapsAnywhereAndPlacesItsChild()
{
    TestApp app;
    QmlScene scene(app.context(), QSize(400, 300));
    QQuickItem *root = scene.load(R"(
import QtQuick
import Quelmar
Item {
    property int taps: 0
    CleanListCard {
        objectName: "card"
        width: 400
        accent: AppTokens.warning
        action: function() { taps++ }
        Rectangle { objectName: "child"; height: 40; color: "red" }
    }
}
)");
    QVERIFY2(root, qPrintable(scene.errors().join(u'\n')));
    auto *card = scene.find("card");
    auto *child = scene.find("child");
    const QPointF topLeft = child->mapToItem(card, QPointF(0, 0));
    // The child sits 29 across and 22 down from the card's origin.
    QCOMPARE(topLeft, QPointF(8 + 21, 6 + 16));
    // Width: 400 - 16 - 21 - 16 = 347. Height: the child's 40 plus 40 of insets gives 80.
    QCOMPARE(child->width(), 400.0 - 16 - 21 - 16);
    QCOMPARE(card->height(), 40.0 + 16 + 12 + 12);
    // On the strip, on the child and in the margins inside the card: all one tap target.
    for (const QPoint at : {QPoint(10, 40), QPoint(200, 40), QPoint(380, 70)})
        QVERIFY(clickAt(scene.view(), at));
    QCOMPARE(root->property("taps").toInt(), 3);
    // The outer margin is not the card.
    QVERIFY(clickAt(scene.view(), QPoint(3, 40)));
    QCOMPARE(root->property("taps").toInt(), 3);
}

void CleanWidgetsTest::cardShadowLooksAsItsFullLayers_data()
{
    QTest::addColumn<int>("blur");
    QTest::addColumn<int>("offsetY");
    QTest::addColumn<int>("radius");
    QTest::addColumn<QString>("color");
    // On the page's own colour the layers are drawn opaque, blended beforehand.
    QTest::addColumn<bool>("onItsBackdrop");
    // Rows vary blur, offset (including negative), corner radius smaller than the offset, and a
    // see-through colour, each with and without the opaque backdrop.
    QTest::newRow("page card") << 20 << 4 << 16 << "white" << false;
    QTest::newRow("list card") << 6 << 2 << 16 << "white" << false;
    QTest::newRow("hovered KPI card") << 32 << 8 << 16 << "white" << false;
    QTest::newRow("shadow above") << 20 << -4 << 16 << "white" << false;
    QTest::newRow("corner smaller than the offset") << 20 << 8 << 4 << "white" << false;
    QTest::newRow("see-through card") << 20 << 4 << 16 << "#80ffffff" << false;
    QTest::newRow("page card, opaque layers") << 20 << 4 << 16 << "white" << true;
    QTest::newRow("list card, opaque layers") << 6 << 2 << 16 << "white" << true;
    QTest::newRow("shadow above, opaque layers") << 20 << -4 << 16 << "white" << true;
    QTest::newRow("corner smaller than the offset, opaque layers") << 20 << 8 << 4 << "white" << true;
    QTest::newRow("see-through card keeps its layers") << 20 << 4 << 16 << "#80ffffff" << true;
}

void CleanWidgetsTest::cardShadowLooksAsItsFullLayers()
{
    QFETCH(int, blur);
    QFETCH(int, offsetY);
    QFETCH(int, radius);
    QFETCH(QString, color);
    QFETCH(bool, onItsBackdrop);
    // Left the card, right the same five layers drawn whole under the same surface.
    QByteArray qml = R"(
import QtQuick
import Quelmar
Rectangle {
    color: AppTokens.page
    ShadowedCard {
        x: 20; y: 50; width: 160; height: 100
        shadowBlur: BLUR; shadowOffsetY: OFFSET; radius: RADIUS; color: "COLOR"
        backdrop: BACKDROP
    }
    Item {
        id: reference
        x: 220; y: 50; width: 160; height: 100
        Repeater {
            model: 5
            Rectangle {
                readonly property real spread: BLUR / 2 * (index + 1) / 5
                x: -spread; y: OFFSET - spread
                width: reference.width + 2 * spread; height: reference.height + 2 * spread
                radius: RADIUS + spread
                color: "black"
                opacity: (10 / 255) * 0.45
            }
        }
        Rectangle { anchors.fill: parent; radius: RADIUS; color: "COLOR" }
    }
}
)";
    // The placeholders are filled as text. In the reference, layer i (0 to 4) spreads by blur / 2
    // × (i + 1) / 5; for blur 20 that is 2, 4, 6, 8 and 10 px, each with a corner of radius plus
    // spread.
    qml.replace("BLUR", QByteArray::number(blur)).replace("OFFSET", QByteArray::number(offsetY));
    qml.replace("RADIUS", QByteArray::number(radius)).replace("COLOR", color.toLatin1());
    qml.replace("BACKDROP", onItsBackdrop ? "AppTokens.page" : "\"transparent\"");
    TestApp app;
    QmlScene scene(app.context(), QSize(400, 200));
    QVERIFY2(scene.load(qml), qPrintable(scene.errors().join(u'\n')));
    // RGB32 drops alpha so the two halves compare as drawn colour.
    const QImage drawn = scene.grab().convertToFormat(QImage::Format_RGB32);
    // Each 200-wide half holds its subject 20 px in from the left, so the pixels line up.
    const QImage card = drawn.copy(0, 0, 200, 200);
    const QImage reference = drawn.copy(200, 0, 200, 200);
    // Without the backdrop, or for the see-through colour that keeps its layers, the card must
    // match the reference pixel for pixel.
    if (!onItsBackdrop || color.startsWith(u'#')) {
        QCOMPARE(card, reference);
        return;
    }
    // Blended once rather than five times, a channel may round a few steps apart, most at the
    // antialiased corners; the order or the colour of a layer wrong is many steps, all round.
    int farthest = 0;
    qint64 sum = 0;
    for (int y = 0; y < card.height(); ++y)
        for (int x = 0; x < card.width(); ++x) {
            const QRgb a = card.pixel(x, y), b = reference.pixel(x, y);
            // The farthest channel difference per pixel is summed for the mean and kept as a
            // maximum.
            const int apart = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                        std::abs(qBlue(a) - qBlue(b))});
            farthest = std::max(farthest, apart);
            sum += apart;
        }
    const double mean = double(sum) / (card.width() * card.height());
    // At most 8 steps anywhere and under a quarter step on average. For example, 8 steps on every
    // pixel of the 200×200 half would give a mean of 8.
    QVERIFY2(farthest <= 8 && mean < 0.25, qPrintable(QStringLiteral("%1 %2").arg(farthest).arg(mean)));
}

void CleanWidgetsTest::headerHidesWhatIsEmptyAndStopsLongTitles()
{
    TestApp app;
    QmlScene scene(app.context(), QSize(360, 300));
    QVERIFY(scene.load(R"(
import QtQuick
import Quelmar
CleanCardHeader {
    width: 360
    title: "น้ำดื่มตราช้าง 600 มล. แพ็ค 12 ขวด สำหรับร้านค้าปลีก งานเลี้ยง และสำนักงาน ทุกสาขาทั่วประเทศ"
    subtitle: ""
    figure: "1,250"
}
)"));
    auto *title = scene.find("cardTitle");
    // An empty subtitle and an unset unit are hidden instead of leaving blank space.
    QVERIFY(!scene.find("cardSubtitle")->isVisible());
    QVERIFY(!scene.find("cardUnit")->isVisible());
    // The long title stops at two lines and reports that it was cut.
    QCOMPARE(title->property("lineCount").toInt(), 2);
    QVERIFY(title->property("truncated").toBool());
    QCOMPARE(scene.find("cardFigure")->property("color").value<QColor>(), QColor(0x292928));
    QCOMPARE(scene.find("cardFigure")->property("font").value<QFont>().pixelSize(), 24);
}

void CleanWidgetsTest::dateRangeBarPlacesItsTrailingView_data()
{
    QTest::addColumn<int>("windowWidth");
    QTest::addColumn<bool>("trailing");
    QTest::addColumn<QString>("placement");
    // 1099 and 1100 bracket the width where the trailing view moves from above the range line to
    // beside it.
    QTest::newRow("narrow window, trailing above") << 1099 << true << "above";
    QTest::newRow("desktop window, trailing beside") << 1100 << true << "beside";
    QTest::newRow("no trailing view") << 800 << false << "none";
}

void CleanWidgetsTest::dateRangeBarPlacesItsTrailingView()
{
    QFETCH(int, windowWidth);
    QFETCH(bool, trailing);
    QFETCH(QString, placement);
    TestApp app;
    WarningGuard guard;
    QmlScene scene(app.context(), QSize(windowWidth, 400));
    QByteArray qml = R"(
import QtQuick
import Quelmar
Item {
    property int froms: 0
    property int tos: 0
    DateRangeBar {
        objectName: "bar"
        width: parent.width
        fromText: "01/12/2026"
        toText: "15/12/2026"
        onFromClicked: froms++
        onToClicked: tos++
        %TRAILING%
    }
}
)";
    // The trailing view is a component that the bar builds. With no trailing view it is left out
    // entirely.
    qml.replace("%TRAILING%", trailing ? "trailing: Component { Rectangle { objectName: \"search\"; implicitWidth: 200; "
                                         "implicitHeight: 40; color: \"grey\" } }"
                                       : "");
    QQuickItem *root = scene.load(qml);
    QVERIFY2(root, qPrintable(scene.errors().join(u'\n')));
    auto *line = scene.find("rangeLine");
    auto *bar = scene.find("bar");
    auto *search = scene.find("search");
    // find gives null when there is no trailing view, and each branch below runs only when it
    // exists.
    QCOMPARE(bool(search), trailing);
    if (placement == u"above") {
        // Above: the search ends no lower than the line's top, and the line is centred in the bar
        // within 1 px.
        QVERIFY(search->mapToItem(bar, QPointF(0, 0)).y() + search->height() <= line->y());
        const qreal centre = line->mapToItem(bar, QPointF(line->width() / 2, 0)).x();
        QVERIFY2(qAbs(centre - bar->width() / 2) <= 1, "the range line is not centred");
    } else if (placement == u"beside") {
        const QPointF at = search->mapToItem(bar, QPointF(0, 0));
        // Beside: the search starts at least 16 past the line, with 0.5 of slack, and ends 16 from
        // the bar's right edge.
        QVERIFY(at.x() >= line->x() + line->width() + 16 - 0.5);
        QCOMPARE(at.x() + search->width(), bar->width() - 16);
    }
    QVERIFY(click(scene.view(), scene.find("fromChip")));
    QVERIFY(click(scene.view(), scene.find("toChip")));
    QVERIFY(click(scene.view(), scene.find("toChip")));
    // Each chip's clicks are counted on their own: one from, two to.
    QCOMPARE(root->property("froms").toInt(), 1);
    QCOMPARE(root->property("tos").toInt(), 2);
    QVERIFY2(guard.warnings().isEmpty(), qPrintable(guard.warnings().join(u'\n')));
}

void CleanWidgetsTest::thumbnailTaps_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("tappable");
    QTest::addColumn<bool>("fallback");
    QTest::addColumn<bool>("opensViewer");
    QTest::newRow("picture, tappable") << "/picture" << true << false << true;
    QTest::newRow("failed picture is still tappable") << "/missing" << true << true << true;
    // Without an address the fallback shows and no viewer opens, even with tappable set.
    QTest::newRow("no address is never tappable") << "" << true << true << false;
    QTest::newRow("not tappable") << "/picture" << false << false << false;
}

void CleanWidgetsTest::thumbnailTaps()
{
    QFETCH(QString, path);
    QFETCH(bool, tappable);
    QFETCH(bool, fallback);
    QFETCH(bool, opensViewer);
    TestApp app;
    QmlScene scene(app.context(), QSize(420, 600));
    QByteArray qml = R"(
import QtQuick
import Quelmar
Item {
    ItemThumbnail { objectName: "thumb"; x: 20; y: 20; size: 80; address: "%ADDRESS%"; tappable: %TAPPABLE% }
}
)";
    // An empty path leaves the address empty instead of pointing at the server.
    qml.replace("%ADDRESS%", path.isEmpty() ? QByteArray() : address(path).toUtf8());
    qml.replace("%TAPPABLE%", tappable ? "true" : "false");
    QVERIFY2(scene.load(qml), qPrintable(scene.errors().join(u'\n')));
    auto *thumb = scene.find("thumb");
    QCOMPARE(thumb->width(), 80.0);
    if (!path.isEmpty())
        QTRY_VERIFY(scene.find("thumbnailPicture")->property("status").toInt() >= 2);
    QCOMPARE(scene.find("thumbnailFallback")->isVisible(), fallback);
    // The fallback icon is 36 in a thumbnail 80 wide.
    QCOMPARE(scene.find("thumbnailFallback")->property("size").toInt(), 36);
    QVERIFY(click(scene.view(), thumb));
    if (opensViewer) {
        QTRY_VERIFY(viewerIn(scene));
    } else {
        TestApp::settle(50); // a check that no viewer opens
        QVERIFY(!viewerIn(scene));
    }
}

void CleanWidgetsTest::thumbnailWhileItsPictureLoads_data()
{
    QTest::addColumn<bool>("fallbackWhileLoading");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("fallbackAfter");
    QTest::newRow("icon while loading, then the picture") << true << QByteArray("picture") << false;
    QTest::newRow("icon while loading and once it failed") << true << QByteArray("404") << true;
    QTest::newRow("empty while loading, then the picture") << false << QByteArray("picture") << false;
    QTest::newRow("empty while loading, the icon once it failed") << false << QByteArray("404") << true;
}

void CleanWidgetsTest::thumbnailWhileItsPictureLoads()
{
    QFETCH(bool, fallbackWhileLoading);
    QFETCH(QByteArray, answer);
    QFETCH(bool, fallbackAfter);
    // Responders held by an earlier row are dropped, so front() below is this row's request.
    m_slow.clear();
    TestApp app;
    QmlScene scene(app.context(), QSize(200, 200));
    QByteArray qml = R"(
import QtQuick
import Quelmar
Item {
    ItemThumbnail { objectName: "thumb"; size: 48; address: "%ADDRESS%"; fallbackWhileLoading: %WHILE% }
}
)";
    // A fresh address each row: the cache keeps what an earlier row received.
    qml.replace("%ADDRESS%", address(QStringLiteral("/slow?row=") + QString::fromUtf8(QTest::currentDataTag())).toUtf8());
    qml.replace("%WHILE%", fallbackWhileLoading ? "true" : "false");
    QVERIFY2(scene.load(qml), qPrintable(scene.errors().join(u'\n')));
    // The checks below run only once the held request has reached the server.
    QTRY_COMPARE(int(m_slow.size()), 1);
    QQuickItem *icon = scene.find("thumbnailFallback");
    QQuickItem *picture = scene.find("thumbnailPicture");
    QCOMPARE(picture->property("status").toInt(), 1); // Loading
    // A drawn frame ensures the visibility checked reflects what the scene shows.
    QVERIFY(drawn(scene.view()));
    QCOMPARE(icon->isVisible(), fallbackWhileLoading);

    // Writing to the held responder releases the request with a picture or a 404.
    if (answer == "picture")
        m_slow.front()->write(png(), QByteArrayLiteral("image/png"));
    else
        m_slow.front()->write(QHttpServerResponder::StatusCode::NotFound);
    // Once loading ends, only a failure brings the icon back, whichever icon rule applied while
    // loading.
    QTRY_VERIFY(picture->property("status").toInt() >= 2);
    QCOMPARE(picture->property("status").toInt(), fallbackAfter ? 3 : 2); // Error or Ready
    QCOMPARE(icon->isVisible(), fallbackAfter);
}

void CleanWidgetsTest::viewerCloses_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("onPicture");
    QTest::newRow("tap on the picture") << "/picture" << true;
    QTest::newRow("tap outside") << "/picture" << false;
    QTest::newRow("tap on the broken-picture icon") << "/missing" << true;
}

void CleanWidgetsTest::viewerCloses()
{
    QFETCH(QString, path);
    QFETCH(bool, onPicture);
    TestApp app;
    QmlScene scene(app.context(), QSize(420, 800));
    QByteArray qml = R"(
import QtQuick
import Quelmar
Item { ItemThumbnail { objectName: "thumb"; size: 56; tappable: true; address: "%ADDRESS%" } }
)";
    qml.replace("%ADDRESS%", address(path).toUtf8());
    QVERIFY(scene.load(qml));
    QVERIFY(click(scene.view(), scene.find("thumb")));
    QTRY_VERIFY(viewerIn(scene));
    QQuickItem *picture = viewerIn(scene);
    QTRY_VERIFY(picture->property("status").toInt() >= 2);
    // The viewer grows into place; it is measured and tapped once it is fully open.
    QVERIFY(transitionsEnded(&scene.view()));
    if (path == u"/missing") {
        // A broken picture shows the fallback at 48 wide.
        QTRY_COMPARE(picture->width(), 48.0);
    } else {
        // 64 x 48 is enlarged to fit the box (420 - 48 wide), centred.
        QTRY_COMPARE(picture->size(), QSizeF(372, 279));
        // The height follows 48 × 372 / 64 = 279. Centred in the 420×800 window, the picture's
        // centre is (210, 400).
        QTRY_COMPARE(centreOf(picture), QPoint(210, 400));
    }
    if (onPicture)
        QVERIFY(click(scene.view(), picture));
    else
        QVERIFY(clickAt(scene.view(), QPoint(20, 780)));
    // Every row, whether it taps the picture, the icon or outside, must close the viewer.
    QTRY_VERIFY(!viewerIn(scene));
}

void CleanWidgetsTest::responsiveBuilderFollowsItsOwnWidth()
{
    TestApp app;
    QmlScene scene(app.context(), QSize(1400, 600));
    QVERIFY(scene.load(R"(
import QtQuick
import Quelmar
Row {
    ResponsiveBuilder {
        id: panel
        objectName: "panel"
        width: 500; height: 100
        builder: Component { Text { objectName: "built"; text: panel.screenType } }
    }
    ResponsiveBuilder {
        id: main
        width: 900; height: 100
        builder: Component { Text { objectName: "builtMain"; text: main.screenType } }
    }
}
)"));
    // Each builder picks its screen type from its own width, not the 1400 window: 500 gives mobile
    // and 900 gives tablet.
    QCOMPARE(scene.find("built")->property("text").toString(), QStringLiteral("mobile"));
    QCOMPARE(scene.find("builtMain")->property("text").toString(), QStringLiteral("tablet"));
    scene.find("panel")->setWidth(1100);
    // The text is looked up again on each try, because a width change may rebuild it and it may
    // briefly be absent.
    const auto built = [&scene] {
        QQuickItem *text = scene.find("built");
        return text ? text->property("text").toString() : QString();
    };
    // At 1100 the panel reads desktop, the same boundary the date bar uses.
    QTRY_COMPARE(built(), QStringLiteral("desktop"));
}

void CleanWidgetsTest::helpersReachTheViews()
{
    TestApp app;
    WarningGuard guard;
    QmlScene scene(app.context(), QSize(200, 100));
    QQuickItem *text = scene.load(R"(
import QtQuick
import Quelmar
Text {
    text: [SafeNumberFormat.safe(-1234.565, "#,##0.00"), SafeNumberFormat.safe(1 / 0, "0.###"),
           "[" + Module.cleanGroupName(" ( ) ") + "]", Module.cleanGroupName(undefined) === "",
           Module.extractErrorMessage("Exception: ผิดพลาด"), Responsive.isDesktop(1100), Responsive.isMobile(699),
           ResponsiveHelper.of(1023), Module.kCurrentDateString.length].join("|")
}
)");
    QVERIFY2(text, qPrintable(scene.errors().join(u'\n')));
    // -1234.565 rounds to "-1,234.57", 1/0 prints a dash, and the padded brackets clean to an
    // empty name. 1100 is desktop, 699 is mobile, 1023 is tablet, and the date string is 10
    // characters long.
    QCOMPARE(text->property("text").toString(),
             QStringLiteral("-1,234.57|-|[]|true|ผิดพลาด|true|true|tablet|10"));
    QVERIFY2(guard.warnings().isEmpty(), qPrintable(guard.warnings().join(u'\n')));
}

void CleanWidgetsTest::imageProviderServesPlainImages_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::newRow("picture") << "/picture" << 1;  // Image.Ready
    QTest::newRow("404") << "/missing" << 3;      // Image.Error
}

void CleanWidgetsTest::imageProviderServesPlainImages()
{
    QFETCH(QString, path);
    QFETCH(int, status);
    TestApp app;
    QmlScene scene(app.context(), QSize(200, 200));
    QByteArray qml = R"(
import QtQuick
import Quelmar
Image {
    source: picture.source
    NetworkImageSource { id: picture; address: "%ADDRESS%" }
}
)";
    qml.replace("%ADDRESS%", address(path).toUtf8());
    QQuickItem *image = scene.load(qml);
    QVERIFY2(image, qPrintable(scene.errors().join(u'\n')));
    // The image loads through the netimage provider, not directly from the address.
    QVERIFY(image->property("source").toString().startsWith(QStringLiteral("image://netimage/")));
    QTRY_COMPARE(image->property("status").toInt(), status);
    // Served at its own size, the picture reports the 64×48 it was made with.
    if (status == 1)
        QCOMPARE(image->property("sourceSize").toSize(), QSize(64, 48));
}

// A full application is needed because the scenes open windows and load pictures over the network.
QTEST_MAIN(CleanWidgetsTest)
#include "tst_clean_widgets.moc"
