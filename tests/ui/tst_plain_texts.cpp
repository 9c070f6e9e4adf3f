// Every text the program shows is drawn as the characters it holds. Names from both peers hold
// "<S>", "<b>", "&lt;" and "<img>" tags pointing at a port of their own and at a local picture:
// on every page and dialog no text item reads them as markup, the names show whole, and nothing
// fetches that port or opens that file. The QML sources draw text only through the shared plain
// pieces, so a new page cannot forget it.
#include "cloud_shell.h"
#include "fake_cloud_api.h"
#include "fake_shop_pc.h"
#include "markup_names.h"
#include "qml_scene.h"
#include "running_app.h"
#include "test_app.h"

#include "app/dialogs.h"
#include "app/shown_text.h"
#include "models/wifi/wifi_customer_model.h"
#include "models/wifi/wifi_product_model.h"
#include "providers/app_state.h"
#include "providers/wifi/order_cart_provider.h"
#include "screens/cloud/history/history_screen_state.h"
#include "screens/cloud/iteminfo/item_info_screen_state.h"
#include "screens/cloud/stock/stock_balance_state.h"
#include "screens/wifi/order/wifi_order_scan_screen_state.h"
#include "screens/wifi/quickadd/wifi_quick_add_item_screen_state.h"
#include "screens/wifi/stockcount/wifi_stock_count_scan_screen_state.h"
#include "screens/wifi/wifi_item_info_screen_state.h"
#include "screens/wifi/wifi_stock_balance_screen_state.h"

#include <QDirIterator>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QtTest>

#include <functional>

using namespace quelmar;

namespace {

/** Where a text item comes from: its file and the object names above it. */
QString describe(const QQuickItem *item)
{
    QStringList names;
    for (const QQuickItem *i = item; i; i = i->parentItem()) {
        if (!i->objectName().isEmpty())
            names.prepend(i->objectName());
    }
    const QQmlContext *context = qmlContext(item);
    const QString file = context ? context->baseUrl().fileName() : QString();
    return file + u' ' + names.join(u'/') + QStringLiteral(": \"") + item->property("text").toString().left(60) + u'"';
}

bool isTextItem(const QQuickItem *item)
{
    return item->inherits("QQuickText") || item->inherits("QQuickTextEdit");
}

/** Every text item under @p root (a page or a window's content with its popups). */
void collectTexts(QQuickItem *root, QList<QQuickItem *> &texts)
{
    if (isTextItem(root))
        texts << root;
    const auto children = root->childItems();
    for (QQuickItem *child : children)
        collectTexts(child, texts);
}

/** The text items that hold text and would read it as markup (PlainText is 0 for both types). */
QStringList markupReaders(QQuickWindow &window)
{
    QList<QQuickItem *> texts;
    collectTexts(window.contentItem(), texts);
    QStringList found;
    for (const QQuickItem *text : std::as_const(texts)) {
        if (!text->property("text").toString().isEmpty() && text->property("textFormat").toInt() != 0)
            found << describe(text);
    }
    return found;
}

/** The shown text items that hold @p name whole, as plain text. */
int shownWhole(QQuickWindow &window, const QString &name)
{
    QList<QQuickItem *> texts;
    collectTexts(window.contentItem(), texts);
    int count = 0;
    for (const QQuickItem *text : std::as_const(texts)) {
        if (text->isVisible() && text->property("textFormat").toInt() == 0 && text->property("text").toString().contains(name))
            ++count;
    }
    return count;
}

/** The text items holding more characters than a view is handed (ShownText): what it would lay out. */
QStringList overlongTexts(QQuickWindow &window)
{
    QList<QQuickItem *> texts;
    collectTexts(window.contentItem(), texts);
    QStringList found;
    for (const QQuickItem *text : std::as_const(texts)) {
        const qsizetype length = text->property("text").toString().size();
        if (length > ShownText::maxLength)
            found << describe(text) + QStringLiteral(" (%1 characters)").arg(length);
    }
    return found;
}

/** A name as a broken record holds it: 20,000 characters, five times what a view is handed. */
QString hugeName()
{
    QString name;
    while (name.size() < 20000)
        name += QStringLiteral("น้ำดื่มตราช้าง 600 มล. ");
    return name.left(20000);
}

/** A popup of the window by object name, opened. */
QObject *openedPopup(QQuickWindow &window, const QString &name)
{
    QObject *popup = window.contentItem()->findChild<QObject *>(name);
    return popup && popup->property("opened").toBool() ? popup : nullptr;
}

/** The two peers, answering with one name (the witness's unless told), and a run signed in to both. */
struct MarkupShop {
    MarkupWitness witness;
    FakeShopPc pc;
    FakeCloudApi cloud;
    TestApp app;
    QString name;

    bool start(const QString &shopName = {})
    {
        name = shopName.isEmpty() ? witness.name() : shopName;
        if (!pc.listenLocal() || !cloud.listenLocal())
            return false;
        answerEverythingWithName(pc, name);
        answerEverythingWithName(cloud, name);
        signInBothRoads(app, pc, cloud, name);
        return true;
    }
};

/** @brief A page of the table: how it is loaded and brought to show the peers' names. */
struct PageCase {
    QVariantMap props;
    QSize size{420, 800};
    /** Before the page loads: what the page finds in the run (a cart's lines). */
    std::function<void(MarkupShop &)> prepare;
    /** Once the page is drawn: the lookup or dialog that shows the names. */
    std::function<void(QQuickItem *, MarkupShop &)> act;
    /** Whether the page then shows a peer's name (a sign-in form shows none). */
    bool showsName = true;
};

/** The state of @p root's page. */
template<class State>
State *stateOf(QQuickItem *root)
{
    return root->findChild<State *>();
}

QVariantMap countOrder()
{
    return {{QStringLiteral("orderNumber"), QStringLiteral("SC1")}, {QStringLiteral("warehouseCode"), QStringLiteral("01")}};
}

QVariantMap countLocation(const QString &name)
{
    return {{QStringLiteral("warehouseCode"), QStringLiteral("01")}, {QStringLiteral("warehouseName"), name},
            {QStringLiteral("orderNumber"), QStringLiteral("SC1")}, {QStringLiteral("locationCode"), QStringLiteral("L1")},
            {QStringLiteral("locationName"), name}};
}

/** The pages that need more than their defaults to show the peers' names. */
std::map<QString, PageCase> pageCases(const QString &name)
{
    std::map<QString, PageCase> cases;
    cases[QStringLiteral("WifiItemInfoScreen")].act = [](QQuickItem *root, MarkupShop &) {
        stateOf<WifiItemInfoScreenState>(root)->_lookup(QStringLiteral("8850001"));
    };
    cases[QStringLiteral("ItemInfoScreen")].act = [](QQuickItem *root, MarkupShop &shop) {
        if (auto *state = showLoadedPage<ItemInfoScreenState>(shop.app, root)) {
            state->setCode(QStringLiteral("8850001"));
            state->lookup();
        }
    };
    for (const char *history : {"IssueHistoryScreen", "ReceiveHistoryScreen", "ItemMovementScreen"}) {
        cases[QString::fromLatin1(history)].act = [](QQuickItem *root, MarkupShop &shop) {
            showLoadedPage<HistoryScreenState>(shop.app, root);
        };
    }
    cases[QStringLiteral("WifiOrderScanScreen")].act = [](QQuickItem *root, MarkupShop &) {
        stateOf<WifiOrderScanScreenState>(root)->_lookupProduct(QStringLiteral("8850001"));
    };
    cases[QStringLiteral("WifiOrderScanScreen")].prepare = [](MarkupShop &shop) {
        WifiCustomerModel customer;
        customer.customerCode = QStringLiteral("C1");
        customer.customerName = shop.name;
        shop.app.state().orderCart(QStringLiteral("SALE"))->setCustomer(customer);
    };
    cases[QStringLiteral("WifiOrderCartScreen")].prepare = [](MarkupShop &shop) {
        WifiProductModel product;
        product.itemCode = QStringLiteral("8850001");
        product.itemDescription1 = shop.name;
        product.unitName = shop.name;
        product.priceUnit = 25;
        shop.app.state().orderCart(QStringLiteral("SALE"))->addProduct(product, QStringLiteral("L1"), shop.name, 2);
    };
    // The quantity dialog is titled with the line's description.
    cases[QStringLiteral("WifiOrderCartScreen")].act = [](QQuickItem *root, MarkupShop &) {
        QMetaObject::invokeMethod(root, "editQty", Q_ARG(QVariant, 0));
    };
    cases[QStringLiteral("WifiStockCountScanScreen")].props = {{QStringLiteral("order"), countOrder()},
                                                               {QStringLiteral("location"), countLocation(name)}};
    cases[QStringLiteral("WifiStockCountScanScreen")].act = [](QQuickItem *root, MarkupShop &) {
        stateOf<WifiStockCountScanScreenState>(root)->_onScan(QStringLiteral("8850001"));
    };
    cases[QStringLiteral("WifiStockCountItemListScreen")].props = cases[QStringLiteral("WifiStockCountScanScreen")].props;
    cases[QStringLiteral("WifiStockCountLocationScreen")].props = {{QStringLiteral("order"), countOrder()}};
    // The subtitle as the road that opens the sheet hands it (showWifiLocationPicker).
    cases[QStringLiteral("WifiLocationPickerScreen")].props = {
        {QStringLiteral("subtitle"), ShownText::of(name)},
        {QStringLiteral("locations"), QVariantList{QVariantMap{{QStringLiteral("locationCode"), QStringLiteral("L1")},
                                                               {QStringLiteral("locationName"), name}}}}};
    // A new code: the form with the PC program's units and groups, the unit list open.
    cases[QStringLiteral("WifiQuickAddItemScreen")].act = [](QQuickItem *root, MarkupShop &shop) {
        shop.pc.reply(QStringLiteral("getProductsByBarcode"), FakeReply::ok(nullptr));
        auto *state = stateOf<WifiQuickAddItemScreenState>(root);
        QTRY_VERIFY(state->blockMessage() && !state->busy());
        state->_onScan(QStringLiteral("8850009"));
        QTRY_VERIFY(state->newItemCode() == u"8850009");
        QQuickItem *combo = findItem(root, QStringLiteral("combo"));
        QTRY_VERIFY(combo && combo->isVisible());
        QMetaObject::invokeMethod(combo->property("popup").value<QObject *>(), "open");
    };
    cases[QStringLiteral("WifiStockBalanceScreen")].act = [](QQuickItem *root, MarkupShop &) {
        auto *state = stateOf<WifiStockBalanceScreenState>(root);
        QTRY_VERIFY(!state->busy() && state->shownCount() > 0);
        state->showLocations(0);
    };
    cases[QStringLiteral("StockBalance")].act = [](QQuickItem *root, MarkupShop &shop) {
        auto *state = showLoadedPage<StockBalanceState>(shop.app, root);
        QTRY_VERIFY(!state->busy() && state->shownCount() > 0);
        state->showLocations(0);
    };
    cases[QStringLiteral("TabsScreen")].size = QSize(1280, 800);
    for (const char *form : {"FirstScreen", "LoginScreen", "MainScreen", "WifiLoginScreen", "WifiUrlSettingScreen",
                             "SettingScreen", "ScannerCameraScreen", "PlaceholderScreen"})
        cases[QString::fromLatin1(form)].showsName = false;
    cases[QStringLiteral("PlaceholderScreen")].props = {{QStringLiteral("pageName"), QStringLiteral("WifiLoginScreen")}};
    return cases;
}

/** The case of @p view for peers answering @p name: the table's, or the defaults. */
PageCase pageCaseOf(const QString &view, const QString &name)
{
    const auto cases = pageCases(name);
    const auto found = cases.find(view);
    return found != cases.end() ? found->second : PageCase{};
}

/** Loads @p view into @p host as its case says and waits until a text shows @p name (a page that
 *  shows no peer's name: a short settle). Fails the test when the page does not load or show it. */
void showPageCase(const QString &view, const PageCase &page, MarkupShop &shop, QmlHost &host, const QString &name)
{
    if (page.prepare)
        page.prepare(shop);
    QQuickItem *root = host.load(view, page.props);
    QVERIFY2(root, qPrintable(host.errors().join(u'\n')));
    if (page.act)
        page.act(root, shop);
    if (QTest::currentTestFailed())
        return;
    if (page.showsName)
        QTRY_VERIFY2_WITH_TIMEOUT(shownWhole(host.view(), name) > 0, "the page shows a peer's name", 10000);
    else
        host.settle(200);
}

/** The QML files of the module, by their path under the resource root. */
QStringList moduleQml()
{
    QStringList files;
    QDirIterator it(QStringLiteral(":/Quelmar"), {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

/** Every page of the module, and the cloud pages the shell shows by their view name. */
QStringList everyPage()
{
    QStringList views{QStringLiteral("StockBalance"), QStringLiteral("DashboardWidget")};
    for (const QString &file : moduleQml()) {
        if (file.endsWith(QStringLiteral("Screen.qml")))
            views << QFileInfo(file).completeBaseName();
    }
    views.sort();
    return views;
}

/** The text of @p source without its comments and string literals (kept as empty quotes). */
QString codeOf(const QString &source)
{
    // A line comment, a block comment, a "string" or a 'string' (the pattern is no raw string: moc
    // would read its comment marks as a comment).
    static const QRegularExpression noise(
        QStringLiteral("//[^\\n]*|/[*].*?[*]/|\"(?:\\\\.|[^\"\\\\\\n])*\"|'(?:\\\\.|[^'\\\\\\n])*'"),
        QRegularExpression::DotMatchesEverythingOption);
    QString code = source;
    qsizetype at = 0;
    QRegularExpressionMatch match;
    while ((match = noise.match(code, at)).hasMatch()) {
        const QString kept = match.captured().startsWith(u'/') ? QString(match.capturedLength(), u' ') : QStringLiteral("\"\"");
        code.replace(match.capturedStart(), match.capturedLength(), kept);
        at = match.capturedStart() + kept.size();
    }
    return code;
}

/** The properties set directly inside the block that opens at @p brace ("text", "contentItem"). */
QStringList blockProperties(const QString &code, qsizetype brace)
{
    static const QRegularExpression property(QStringLiteral(R"(\s*([A-Za-z_][A-Za-z0-9_.]*)\s*:)"));
    QStringList names;
    int depth = 0;
    for (qsizetype i = brace; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'{' || c == u'(' || c == u'[') {
            ++depth;
        } else if (c == u'}' || c == u')' || c == u']') {
            if (--depth == 0)
                break;
        }
        // Each statement of the block itself starts after its brace, a line end or a semicolon.
        if (depth == 1 && (i == brace || c == u'\n' || c == u';')) {
            const QRegularExpressionMatch match =
                property.match(code, i + 1, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
            if (match.hasMatch())
                names << match.captured(1);
        }
    }
    return names;
}

} // namespace

class PlainTextsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void qmlDrawsTextOnlyThroughPlainPieces_data();
    void qmlDrawsTextOnlyThroughPlainPieces();
    void witnessSeesARichText();
    void everyPageDrawsPlainText_data();
    void everyPageDrawsPlainText();
    void everyPageCutsAHugeName_data();
    void everyPageCutsAHugeName();
    void namesShowWholeOnBothRoads_data();
    void namesShowWholeOnBothRoads();
    void dialogsDrawPlainText();
};

void PlainTextsTest::qmlDrawsTextOnlyThroughPlainPieces_data()
{
    QTest::addColumn<QString>("file");
    for (const QString &file : moduleQml())
        QTest::newRow(qPrintable(file.mid(QStringLiteral(":/Quelmar/").size()))) << file;
}

void PlainTextsTest::qmlDrawsTextOnlyThroughPlainPieces()
{
    QFETCH(QString, file);
    QFile source(file);
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QString code = codeOf(QString::fromUtf8(source.readAll()));
    const QString base = QFileInfo(file).completeBaseName();

    // The text items of Qt Quick and the Controls: only AppText, AppTextField and AppTextArea
    // are made of them.
    static const QRegularExpression textItem(QStringLiteral(R"((?:^|[\s:])(Text|Label|TextEdit|TextField|TextArea)\s*\{)"));
    const QRegularExpressionMatch bare = textItem.match(code);
    const bool piece = base == u"AppText" || base == u"AppTextField" || base == u"AppTextArea";
    QVERIFY2(piece || !bare.hasMatch(),
             qPrintable(bare.captured(1) + QStringLiteral(" declared: the shared plain piece (AppText, AppTextField, "
                                                           "AppTextArea) draws every text")));
    if (piece) {
        QVERIFY(bare.hasMatch());
        QVERIFY2(!textItem.match(code, bare.capturedEnd()).hasMatch(), "a plain piece is made of one text item");
    }

    // No text says it is markup.
    static const QRegularExpression format(QStringLiteral(R"(textFormat\s*:\s*([A-Za-z.]+))"));
    for (auto it = format.globalMatch(code); it.hasNext();) {
        const QString value = it.next().captured(1);
        QVERIFY2(value.endsWith(QStringLiteral(".PlainText")), qPrintable(QStringLiteral("textFormat: ") + value));
    }

    // A control whose style draws its text (a button, a row, a menu entry, a switch) shows a
    // text only with a content item of its own. A dialog's own title is never set: the style's
    // header reads it as markup even hidden under a header of our own.
    static const QRegularExpression control(QStringLiteral(
        R"((?:^|[\s:])(Button|ToolButton|RoundButton|DelayButton|TabButton|ItemDelegate|MenuItem|CheckBox|RadioButton|Switch|CheckDelegate|RadioDelegate|SwitchDelegate|Dialog|ToolTip)\s*\{)"));
    for (auto it = control.globalMatch(code); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QStringList props = blockProperties(code, match.capturedEnd() - 1);
        if (match.captured(1) == u"Dialog") {
            QVERIFY2(!props.contains(QStringLiteral("title")), "a Dialog's title set: show a heading of its own");
            continue;
        }
        QVERIFY2(!props.contains(QStringLiteral("text")) || props.contains(QStringLiteral("contentItem")),
                 qPrintable(match.captured(1) + QStringLiteral(" shows its text without a content item of its own "
                                                               "(the style's would read markup)")));
    }
    static const QRegularExpression titleSet(QStringLiteral(R"(\.title\s*=[^=])"));
    QVERIFY2(!titleSet.match(code).hasMatch(), "a title set from code: a dialog shows a heading of its own");
}

void PlainTextsTest::witnessSeesARichText()
{
    // What the witness sees of a text left to read markup: the port is asked, the file opened.
    MarkupWitness witness;
    if (!witness.ready())
        QSKIP("this machine gives no port or no file watch");
    TestApp app;
    QmlScene scene(app.context(), QSize(400, 200));
    const QByteArray qml = "import QtQuick\nText { width: 400; textFormat: Text.RichText; text: \""
                           + witness.name().replace(u'"', QStringLiteral("\\\"")).toUtf8() + "\" }\n";
    QVERIFY2(scene.load(qml), qPrintable(scene.errors().join(u'\n')));
    QTRY_VERIFY(witness.requests() > 0);
    QTRY_VERIFY(witness.fileOpened());
}

void PlainTextsTest::everyPageDrawsPlainText_data()
{
    QTest::addColumn<QString>("view");
    const QStringList views = everyPage();
    QVERIFY(views.contains(QStringLiteral("WifiCustomerDisplayScreen")));
    for (const QString &view : views)
        QTest::newRow(qPrintable(view)) << view;
}

void PlainTextsTest::everyPageDrawsPlainText()
{
    QFETCH(QString, view);
    MarkupShop shop;
    if (!shop.witness.ready())
        QSKIP("this machine gives no port or no file watch");
    QVERIFY(shop.start());
    const PageCase page = pageCaseOf(view, shop.name);
    QmlHost host(shop.app.context(), page.size);
    showPageCase(view, page, shop, host, shirtName());
    if (QTest::currentTestFailed())
        return;
    const QStringList readers = markupReaders(host.view());
    QVERIFY2(readers.isEmpty(), qPrintable(QStringLiteral("read as markup:\n") + readers.join(u'\n')));
    QCOMPARE(shop.witness.requests(), 0);
    QVERIFY(!shop.witness.fileOpened());
}

void PlainTextsTest::everyPageCutsAHugeName_data()
{
    everyPageDrawsPlainText_data();
}

void PlainTextsTest::everyPageCutsAHugeName()
{
    QFETCH(QString, view);
    const QString name = hugeName();
    MarkupShop shop;
    QVERIFY(shop.start(name));
    const PageCase page = pageCaseOf(view, name);
    QmlHost host(shop.app.context(), page.size);
    showPageCase(view, page, shop, host, name.left(40));
    if (QTest::currentTestFailed())
        return;
    const QStringList overlong = overlongTexts(host.view());
    QVERIFY2(overlong.isEmpty(), qPrintable(QStringLiteral("handed whole to a view:\n") + overlong.join(u'\n')));
}

void PlainTextsTest::namesShowWholeOnBothRoads_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("card");
    QTest::newRow("Wi-Fi item check") << "WifiItemInfoScreen" << "productCard";
    QTest::newRow("cloud stock balance") << "StockBalance" << "stockBalanceItem";
}

void PlainTextsTest::namesShowWholeOnBothRoads()
{
    QFETCH(QString, view);
    QFETCH(QString, card);
    MarkupShop shop;
    if (!shop.witness.ready())
        QSKIP("this machine gives no port or no file watch");
    QVERIFY(shop.start());
    QmlHost host(shop.app.context());
    QQuickItem *root = host.load(view);
    QVERIFY2(root, qPrintable(host.errors().join(u'\n')));
    if (view == u"WifiItemInfoScreen")
        stateOf<WifiItemInfoScreenState>(root)->_lookup(QStringLiteral("8850001"));
    else
        showLoadedPage<StockBalanceState>(shop.app, root);
    QQuickItem *shown = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((shown = findItem(root, card)) && shown->isVisible(), 10000);
    // The card's name is the peer's text, character for character, drawn as plain text.
    QTRY_VERIFY(shownWhole(host.view(), shop.witness.name()) > 0);
    // The card asked the peer for its picture, through the app's own address builder.
    QTRY_VERIFY(!shop.pc.requestsOf(QStringLiteral("getItemThumbnail")).empty()
                || !shop.cloud.requestsOf(QStringLiteral("getItemImage")).empty());
    host.settle(300); // a check that the port is never asked and the file never opened
    QCOMPARE(shop.witness.requests(), 0);
    QVERIFY(!shop.witness.fileOpened());
}

void PlainTextsTest::dialogsDrawPlainText()
{
    MarkupWitness witness;
    if (!witness.ready())
        QSKIP("this machine gives no port or no file watch");
    FakeShopPc pc;
    QVERIFY(pc.listenLocal());
    answerEverythingWithName(pc, witness.name());
    RunningApp run;
    QVERIFY(run.startSignedIn(pc.baseUrl()));
    Dialogs &dialogs = run.context->dialogs();

    AlertRequest alert;
    alert.message = witness.name();
    alert.title = witness.name();
    auto shownAlert = dialogs.alert(alert);
    QVERIFY(run.dialogSettled());
    dialogs.snackBar(witness.name());
    QTRY_VERIFY(shownWhole(run.window, witness.name()) >= 3); // title, message and the snack bar
    QStringList readers = markupReaders(run.window);
    QVERIFY2(readers.isEmpty(), qPrintable(readers.join(u'\n')));
    QVERIFY(run.click(run.dialogChild(QStringLiteral("okButton"))));
    QTRY_VERIFY(!openedPopup(run.window, QStringLiteral("customAlertDialog")));

    ConfirmRequest confirm;
    confirm.message = witness.name();
    auto asked = dialogs.confirm(confirm);
    QVERIFY(run.dialogSettled());
    QTRY_VERIFY(shownWhole(run.window, witness.name()) >= 1);
    readers = markupReaders(run.window);
    QVERIFY2(readers.isEmpty(), qPrintable(readers.join(u'\n')));
    QCOMPARE(witness.requests(), 0);
    QVERIFY(!witness.fileOpened());
}

QTEST_MAIN(PlainTextsTest)
#include "tst_plain_texts.moc"
