// No page can make a tap target that the keyboard cannot press: every button is one of the shared
// keyboard pieces (a stop with the focus ring, pressed by Space, Enter and keypad Enter), and
// every tap handler or mouse area that runs something on a tap has a FocusStop beside it, or
// names the keyboard's way to do the same (`keyboardWay`). Walks the views' sources, delegates
// included, and every page as loaded.
#include "test_app.h"

#include <QDirIterator>
#include <QFile>
#include <QQuickItem>
#include <QRegularExpression>
#include <QtTest>

using namespace quelmar;

namespace {

// The pieces whose source may hold the toolkit's own controls: they make them keyboard stops.
bool isSharedKeyPiece(const QString &path)
{
    return path.contains(QStringLiteral("/widgets/focus/"));
}

// The types of the toolkit that take a tap but neither Enter nor show the ring by themselves.
const QStringList rawControls{"AbstractButton", "Button", "ToolButton", "RoundButton", "ItemDelegate", "Switch",
                              "CheckBox", "RadioButton", "TabButton", "DelayButton", "MenuItem", "SwitchDelegate",
                              "CheckDelegate", "RadioDelegate"};
const QStringList keyPieces{"KeyButton", "KeyTextButton", "KeyToolButton", "KeyItemDelegate", "KeySwitch",
                            "DialogTextButton", "FocusStop"};

/** One object declaration of a QML file: its type, and what the checks need of its body. */
struct Block {
    QString type;       // empty for a JavaScript block or an object literal
    int line = 0;
    bool runsOnTap = false;   // a handler whose tap or click runs something
    bool namesKeyWay = false; // says which other stop does the same
    bool holdsStop = false;   // a FocusStop among its own children
    bool needsStop = false;   // a tap handler among its own children
};

/** The tap handlers without a stop beside them, as "file:line type". */
QStringList handlersWithoutStop(const QString &path, const QString &text)
{
    QStringList found;
    QList<Block> stack;
    static const QRegularExpression word(QStringLiteral(R"([A-Za-z_][A-Za-z0-9_.]*)"));
    int line = 1;
    QString lastWord;
    bool lastWasWord = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\n') {
            ++line;
            continue;
        }
        // Comments and strings hold no declarations.
        if (c == u'/' && i + 1 < text.size() && text[i + 1] == u'/') {
            while (i < text.size() && text[i] != u'\n')
                ++i;
            --i;
            continue;
        }
        if (c == u'/' && i + 1 < text.size() && text[i + 1] == u'*') {
            const qsizetype end = text.indexOf(QStringLiteral("*/"), i + 2);
            line += text.mid(i, end - i).count(u'\n');
            i = end < 0 ? text.size() : end + 1;
            continue;
        }
        if (c == u'"' || c == u'\'' || c == u'`') {
            qsizetype j = i + 1;
            while (j < text.size() && text[j] != c) {
                if (text[j] == u'\\')
                    ++j;
                ++j;
            }
            i = j;
            lastWasWord = false;
            continue;
        }
        if (c.isLetter() || c == u'_') {
            const auto m = word.match(text, i, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
            lastWord = m.captured();
            lastWasWord = true;
            if (!stack.isEmpty()) {
                Block &top = stack.last();
                if ((top.type == u"TapHandler" && lastWord == u"onTapped")
                    || (top.type == u"MouseArea" && lastWord == u"onClicked"))
                    top.runsOnTap = true;
                if (lastWord == u"keyboardWay")
                    top.namesKeyWay = true;
            }
            i += lastWord.size() - 1;
            continue;
        }
        if (c == u'{') {
            Block block;
            block.type = lastWasWord && lastWord.front().isUpper() ? lastWord.section(u'.', -1) : QString();
            block.line = line;
            stack << block;
            lastWasWord = false;
            continue;
        }
        if (c == u'}') {
            if (stack.isEmpty())
                continue;
            const Block done = stack.takeLast();
            if (!stack.isEmpty()) {
                Block &parent = stack.last();
                if (done.type == u"FocusStop")
                    parent.holdsStop = true;
                if (done.runsOnTap && !done.namesKeyWay)
                    parent.needsStop = true;
            }
            if (done.needsStop && !done.holdsStop && !keyPieces.contains(done.type))
                found << QStringLiteral("%1:%2 %3").arg(path).arg(done.line).arg(done.type);
            lastWasWord = false;
            continue;
        }
        if (!c.isSpace())
            lastWasWord = false;
    }
    return found;
}

/** The toolkit's own controls a view declares, as "file:line type". */
qsizetype indentOf(const QString &line)
{
    qsizetype n = 0;
    while (n < line.size() && line[n].isSpace())
        ++n;
    return n;
}

// The entry of a combo box's list: the combo takes the arrows and Enter and marks the entry.
bool isComboEntry(const QStringList &lines, qsizetype n)
{
    static const QRegularExpression entry(QStringLiteral(R"(^\s*delegate:\s*[A-Z])"));
    if (!entry.match(lines[n]).hasMatch())
        return false;
    const qsizetype indent = indentOf(lines[n]);
    for (qsizetype up = n - 1; up >= 0; --up) {
        if (lines[up].trimmed().isEmpty() || indentOf(lines[up]) >= indent)
            continue;
        static const QRegularExpression combo(QStringLiteral(R"((^|[\s:])[A-Za-z]*ComboBox\s*\{)"));
        return combo.match(lines[up]).hasMatch();
    }
    return false;
}

QStringList rawControlsIn(const QString &path, const QString &text)
{
    QStringList found;
    static const QRegularExpression declaration(QStringLiteral(R"((?:^|[\s:])([A-Z][A-Za-z]*)\s*\{)"));
    const QStringList lines = text.split(u'\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString code = lines[n].section(QStringLiteral("//"), 0, 0);
        auto it = declaration.globalMatch(code);
        while (it.hasNext()) {
            const QString type = it.next().captured(1);
            if (rawControls.contains(type) && !isComboEntry(lines, n))
                found << QStringLiteral("%1:%2 %3").arg(path).arg(n + 1).arg(type);
        }
    }
    return found;
}

QStringList viewSources()
{
    QStringList paths;
    QDirIterator it(QStringLiteral(":/Quelmar"), {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << it.next();
    paths.sort();
    return paths;
}

QString read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void everyItem(QQuickItem *item, QList<QQuickItem *> &items)
{
    if (!item || items.contains(item))
        return;
    items << item;
    for (QQuickItem *child : item->childItems())
        everyItem(child, items);
    // The content of the page's own popups, which lies outside the page until they open.
    for (QObject *child : item->children()) {
        if (auto *popupContent = child->property("contentItem").value<QQuickItem *>())
            everyItem(popupContent->parentItem() ? popupContent->parentItem() : popupContent, items);
    }
}

} // namespace

class KeyboardStopsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theGuardFindsWhatItLooksFor();
    void viewsDeclareOnlyKeyboardPieces();
    void everyTapHandlerHasAStopBesideIt();
    void loadedPagesHoldOnlyKeyboardButtons_data();
    void loadedPagesHoldOnlyKeyboardButtons();
};

void KeyboardStopsTest::theGuardFindsWhatItLooksFor()
{
    // The parser on a small view: a bare tap handler, a paired one, one that names its key way,
    // a tap in a string or a comment, a mouse area that only blocks, a
    // combo box's entries and a list's.
    const QString view = QStringLiteral(R"(
Item {
    Rectangle {
        TapHandler { onTapped: console.log("{") }
    }
    Rectangle {
        TapHandler { onTapped: run() }
        FocusStop { onActivated: run() }
    }
    Rectangle {
        MouseArea { property string keyboardWay: "Escape"; onClicked: close() }
    }
    // Rectangle { TapHandler { onTapped: x() } }
    MouseArea { anchors.fill: parent }
    Row {
        ToolButton { onClicked: run() }
        KeyToolButton { onClicked: run() }
        MouseArea { onClicked: { if (a) { run() } } }
    }
    ComboBox {
        delegate: MenuItem { text: modelData }
    }
    ListView {
        delegate: MenuItem { text: modelData }
    }
})");
    QCOMPARE(handlersWithoutStop(QStringLiteral("v"), view), (QStringList{"v:3 Rectangle", "v:15 Row"}));
    QCOMPARE(rawControlsIn(QStringLiteral("v"), view), (QStringList{"v:16 ToolButton", "v:24 MenuItem"}));
}

void KeyboardStopsTest::viewsDeclareOnlyKeyboardPieces()
{
    QStringList found;
    const QStringList paths = viewSources();
    QVERIFY(paths.size() > 50);
    for (const QString &path : paths) {
        if (!isSharedKeyPiece(path))
            found << rawControlsIn(path, read(path));
    }
    QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("use the pieces of widgets/focus/ instead:\n") + found.join(u'\n')));
}

void KeyboardStopsTest::everyTapHandlerHasAStopBesideIt()
{
    QStringList found;
    for (const QString &path : viewSources())
        found << handlersWithoutStop(path, read(path));
    QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("a tap target without a FocusStop beside it:\n") + found.join(u'\n')));
}

void KeyboardStopsTest::loadedPagesHoldOnlyKeyboardButtons_data()
{
    QTest::addColumn<QString>("view");
    QStringList views{QStringLiteral("StockBalance"), QStringLiteral("DashboardWidget")};
    for (const QString &path : viewSources()) {
        if (path.endsWith(QStringLiteral("Screen.qml")))
            views << QFileInfo(path).completeBaseName();
    }
    views.sort();
    for (const QString &view : views)
        QTest::newRow(qPrintable(view)) << view;
}

void KeyboardStopsTest::loadedPagesHoldOnlyKeyboardButtons()
{
    // What the pages make, hidden parts and popups included: every button takes the keys.
    QFETCH(QString, view);
    TestApp app;
    QmlHost host(app.context(), QSize(800, 900));
    QVariantMap props;
    if (view == u"PlaceholderScreen")
        props[QStringLiteral("pageName")] = QStringLiteral("WifiLoginScreen");
    QQuickItem *page = host.load(view, props);
    QVERIFY2(page, qPrintable(host.errors().join(u'\n')));
    QList<QQuickItem *> items;
    everyItem(page, items);
    QStringList found;
    for (QQuickItem *item : std::as_const(items)) {
        if (!item->inherits("QQuickAbstractButton"))
            continue;
        if (!item->property("takesKeys").toBool())
            found << QStringLiteral("%1 (%2)").arg(item->objectName(), QString::fromLatin1(item->metaObject()->className()));
    }
    QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
}

QTEST_MAIN(KeyboardStopsTest)
#include "tst_keyboard_stops.moc"
