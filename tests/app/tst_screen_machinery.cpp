// The one screen machinery: the guarded call of ScreenState and the typed list model.
#include "app/row_list_model.h"
#include "app/shown_text.h"
#include "app/screen_state.h"
#include "network/wifi/wifi_api_exception.h"

#include "test_app.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <qcoro/qcorosignal.h>

#include <stdexcept>

using namespace quelmar;

namespace {

/** Holds an answer until the test releases it, with a value or a failure. */
class Gate : public QObject
{
    Q_OBJECT
public:
    // Tests the guarded coroutine call of ScreenState and the keyed RowListModel. Gate holds an
    // answer pending until the test releases it. heldAnswer awaits that answer through qCoro and
    // turns a failure text into a WifiApiException carrying its own message, or into a
    // std::runtime_error. HeldCallState runs that call through guarded, either for the whole page
    // or under a part's BusyFlag with a CallSequence ticket. The tests check the busy flags, when
    // alerts appear, that late or stale answers are dropped, that setRows edits rows in place by
    // key, and that the view sees long texts cut while the row keeps them whole.
    void open(int value) { Q_EMIT opened(value, QString()); }
    void fail(const QString &why) { Q_EMIT opened(0, why); }
Q_SIGNALS:
    void opened(int value, QString failure);
};

QCoro::Task<int> heldAnswer(Gate *gate)
{
    const auto [value, failure] = co_await qCoro(gate, &Gate::opened);
    // The text peer raises a WifiApiException, whose own message the tests expect in the alert.
    // Any other non-empty text raises std::runtime_error, which the tests expect to get the
    // fallback text instead.
    if (failure == QLatin1String("peer"))
        throw WifiApiException(QStringLiteral("รหัสผ่านไม่ถูกต้อง"));
    if (!failure.isEmpty())
        throw std::runtime_error("transport");
    co_return value;
}

/** A page state that runs one held call and records what it was given. */
class HeldCallState : public ScreenState
{
    Q_OBJECT
public:
    using ScreenState::ScreenState;
    QCoro::Task<> run(Gate *gate)
    {
        // The state may be deleted while the call waits. The QPointer then turns null and the
        // coroutine returns without touching any member.
        QPointer self(this);
        // The tests expect the first text as the fallback alert message and the second as the
        // alert title. An empty optional means no value was delivered to the page.
        std::optional<int> value = co_await guarded(heldAnswer(gate), {QStringLiteral("อ่านไม่ได้"), QStringLiteral("ตรวจสอบ!")});
        if (!self)
            co_return;
        finished = true;
        result = value;
    }
    /** The same call holding a part's own flag, as call number @p ticket of the page's lookups. */
    QCoro::Task<> runInPart(Gate *gate, CallTicket ticket)
    {
        QPointer self(this);
        // The scope points guarded at partBusy and this call's ticket. The page's own busy flag
        // stays off, and only the newest ticket's answer comes back as a value.
        const CallScope scope{&partBusy, ticket};
        const CallFailure failure{QStringLiteral("อ่านไม่ได้")};
        std::optional<int> value = co_await guarded(heldAnswer(gate), failure, scope);
        if (!self)
            co_return;
        ++partFinished;
        // A dropped or failed answer leaves result as it was, so a stale call cannot overwrite a
        // newer value.
        if (value)
            result = value;
    }
    bool finished = false;
    std::optional<int> result;
    int partFinished = 0;
    int partBusyChanges = 0;
    CallSequence lookups;
    // The callback counts flips of the flag. The tests expect one count when two calls start and
    // one more when the last of them ends.
    BusyFlag partBusy{[this] { ++partBusyChanges; }};
};

struct Row {
    QString code;
    QString name;
};

RowListModel<Row> rowModel()
{
    // Roles are numbered from Qt::UserRole in list order, so code is UserRole and name is UserRole
    // + 1. The last function gives each row's key, by which setRows matches old rows to new ones.
    return RowListModel<Row>({{"code", [](const Row &r) { return QVariant(r.code); }},
                              {"name", [](const Row &r) { return QVariant(r.name); }}},
                             [](const Row &r) { return r.code; });
}

} // namespace

class ScreenMachineryTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void guardedCallShowsOnlyWhileThePageIsShown_data();
    void guardedCallShowsOnlyWhileThePageIsShown();
    void guardedCallSurvivesTheStateGoing();
    void guardedCallInAPartKeepsOnlyTheLatestAnswer_data();
    void guardedCallInAPartKeepsOnlyTheLatestAnswer();
    void rowsChangeInPlace_data();
    void rowsChangeInPlace();
    void aViewGetsLongTextsCut_data();
    void aViewGetsLongTextsCut();
};

void ScreenMachineryTest::guardedCallShowsOnlyWhileThePageIsShown_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<bool>("closeFirst");
    QTest::addColumn<bool>("expectValue");
    QTest::addColumn<QString>("expectAlert");

    QTest::newRow("answer while shown") << QString() << false << true << QString();
    QTest::newRow("transport failure: fallback") << u"transport"_qs << false << false << u"อ่านไม่ได้"_qs;
    QTest::newRow("peer's own text") << u"peer"_qs << false << false << u"รหัสผ่านไม่ถูกต้อง"_qs;
    QTest::newRow("answer after close") << QString() << true << false << QString();
    QTest::newRow("failure after close") << u"peer"_qs << true << false << QString();
}

void ScreenMachineryTest::guardedCallShowsOnlyWhileThePageIsShown()
{
    QFETCH(QString, failure);
    QFETCH(bool, closeFirst);
    QFETCH(bool, expectValue);
    QFETCH(QString, expectAlert);

    TestApp app;
    app.navigator().replaceAll(QStringLiteral("Below"));
    app.navigator().push(QStringLiteral("Held"));
    HeldCallState state;
    app.navigator().showState(&state);
    state.attach(&app.context());

    Gate gate;
    // The returned task is not awaited. The coroutine runs until it waits on the gate, which
    // leaves the call pending and the page busy.
    state.run(&gate);
    QVERIFY(state.busy());
    if (closeFirst)
        app.navigator().pop();
    // The count is taken after any close, so the check below shows that the answer itself causes
    // no navigation.
    const int navigations = int(app.navigator().calls.size());
    if (failure.isEmpty())
        gate.open(7);
    else
        gate.fail(failure);

    // QTRY retries while processing events, until the coroutine has resumed and set finished.
    QTRY_VERIFY(state.finished);
    QVERIFY(!state.busy());
    // After the page is closed, even a successful answer gives no value, and a failure shows no
    // alert.
    QCOMPARE(state.result.has_value(), expectValue);
    if (expectValue)
        QCOMPARE(*state.result, 7);
    QCOMPARE(int(app.navigator().calls.size()), navigations);
    if (expectAlert.isEmpty()) {
        QVERIFY(app.dialogs().shown.isEmpty());
    } else {
        QCOMPARE(app.dialogs().shown.size(), 1);
        QCOMPARE(app.dialogs().shown[0].message, expectAlert);
        QCOMPARE(app.dialogs().shown[0].title, u"ตรวจสอบ!"_qs);
    }
}

void ScreenMachineryTest::guardedCallSurvivesTheStateGoing()
{
    TestApp app;
    app.navigator().replaceAll(QStringLiteral("Held"));
    auto *state = new HeldCallState;
    app.navigator().showState(state);
    state->attach(&app.context());
    Gate gate;
    state->run(&gate);
    // The state is deleted while its call waits. The later failure must then reach neither an
    // alert nor the deleted object.
    delete state;
    gate.fail(QStringLiteral("peer"));
    TestApp::settle(0);
    QVERIFY(app.dialogs().shown.isEmpty());
}

void ScreenMachineryTest::guardedCallInAPartKeepsOnlyTheLatestAnswer_data()
{
    QTest::addColumn<QString>("olderFailure");
    QTest::addColumn<QString>("newerFailure");
    QTest::addColumn<QString>("expectAlert");

    QTest::newRow("older answers, newer answers") << QString() << QString() << QString();
    QTest::newRow("older fails, newer answers") << u"peer"_qs << QString() << QString();
    QTest::newRow("older answers, newer fails") << QString() << u"transport"_qs << u"อ่านไม่ได้"_qs;
}

void ScreenMachineryTest::guardedCallInAPartKeepsOnlyTheLatestAnswer()
{
    QFETCH(QString, olderFailure);
    QFETCH(QString, newerFailure);
    QFETCH(QString, expectAlert);

    TestApp app;
    app.navigator().replaceAll(QStringLiteral("Held"));
    HeldCallState state;
    app.navigator().showState(&state);
    state.attach(&app.context());

    Gate older;
    Gate newer;
    // Each next() ticket is newer than the one before, so the second call is the one whose answer
    // counts.
    state.runInPart(&older, state.lookups.next());
    state.runInPart(&newer, state.lookups.next());
    QVERIFY(state.partBusy.isOn());
    QVERIFY(!state.busy()); // the page itself stays usable
    // Starting the second call while the flag is already on does not fire the callback again.
    QCOMPARE(state.partBusyChanges, 1);

    // The older call ends first: it is dropped silently and the part stays busy for the newer.
    olderFailure.isEmpty() ? older.open(1) : older.fail(olderFailure);
    QTRY_COMPARE(state.partFinished, 1);
    QVERIFY(state.partBusy.isOn());
    // The older answer is dropped whether it is a value or a failure: no result and no alert, even
    // for the peer failure.
    QVERIFY(!state.result);
    QVERIFY(app.dialogs().shown.isEmpty());

    newerFailure.isEmpty() ? newer.open(2) : newer.fail(newerFailure);
    QTRY_COMPARE(state.partFinished, 2);
    QVERIFY(!state.partBusy.isOn());
    QCOMPARE(state.partBusyChanges, 2);
    QVERIFY(!state.busy());
    // In the first two rows the newer value 2 arrives. In the last row the older value 1 was
    // already discarded, so result stays empty and only the fallback alert appears.
    if (expectAlert.isEmpty()) {
        QCOMPARE(state.result, std::optional<int>(2));
        QVERIFY(app.dialogs().shown.isEmpty());
    } else {
        QVERIFY(!state.result);
        QCOMPARE(app.dialogs().shown.size(), 1);
        QCOMPARE(app.dialogs().shown[0].message, expectAlert);
    }
}

void ScreenMachineryTest::rowsChangeInPlace_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("inserted");
    QTest::addColumn<int>("removed");
    QTest::addColumn<int>("changed");

    // "code=name" per row
    QTest::newRow("same rows") << QStringList{"a=1", "b=2"} << QStringList{"a=1", "b=2"} << 0 << 0 << 0;
    // Code b stays and only its name changes, which gives one dataChanged and no insert or remove.
    QTest::newRow("one name changes") << QStringList{"a=1", "b=2", "c=3"} << QStringList{"a=1", "b=9", "c=3"} << 0 << 0 << 1;
    QTest::newRow("insert in the middle") << QStringList{"a=1", "c=3"} << QStringList{"a=1", "b=2", "c=3"} << 1 << 0 << 0;
    QTest::newRow("remove the first") << QStringList{"a=1", "b=2", "c=3"} << QStringList{"b=2", "c=3"} << 0 << 1 << 0;
    QTest::newRow("from empty") << QStringList{} << QStringList{"a=1", "b=2"} << 2 << 0 << 0;
    QTest::newRow("to empty") << QStringList{"a=1", "b=2"} << QStringList{} << 0 << 2 << 0;
    // Rows match by code, so the same names under new codes give two removals, three inserts and
    // no change.
    QTest::newRow("all new") << QStringList{"a=1", "b=2"} << QStringList{"x=1", "y=2", "z=3"} << 3 << 2 << 0;
}

void ScreenMachineryTest::rowsChangeInPlace()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(int, inserted);
    QFETCH(int, removed);
    QFETCH(int, changed);

    const auto rowsOf = [](const QStringList &texts) {
        std::vector<Row> rows;
        for (const QString &t : texts)
            rows.push_back({t.section(u'=', 0, 0), t.section(u'=', 1)});
        return rows;
    };
    auto model = rowModel();
    model.setRows(rowsOf(before));
    // The spies and counters are set up after the first setRows, so they record only the move to
    // the after rows.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removes(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    int insertedRows = 0;
    int removedRows = 0;
    // Each signal reports an inclusive range, so it adds b - a + 1. Counting rows rather than
    // signals lets one batched insert of two rows count as two.
    connect(&model, &QAbstractItemModel::rowsInserted, this, [&](const QModelIndex &, int a, int b) { insertedRows += b - a + 1; });
    connect(&model, &QAbstractItemModel::rowsRemoved, this, [&](const QModelIndex &, int a, int b) { removedRows += b - a + 1; });

    model.setRows(rowsOf(after));

    // The model is expected never to reset, even when going from or to no rows.
    QCOMPARE(resets.count(), 0);
    QCOMPARE(insertedRows, inserted);
    QCOMPARE(removedRows, removed);
    QCOMPARE(changes.count(), changed);
    QStringList shown;
    for (int i = 0; i < model.rowCount(); ++i) {
        const QModelIndex at = model.index(i);
        shown << model.data(at, Qt::UserRole).toString() + u'=' + model.data(at, Qt::UserRole + 1).toString();
    }
    QCOMPARE(shown, after);
    QCOMPARE(model.roleNames().value(Qt::UserRole + 1), QByteArray("name"));
}

void ScreenMachineryTest::aViewGetsLongTextsCut_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    // The limit is in UTF-16 units, the same units QString::size counts.
    const qsizetype most = ShownText::maxLength;
    const QString pair = QString::fromUcs4(U"\U0001F4E6"); // two UTF-16 units
    QTest::newRow("short") << QString::fromUtf8("น้ำดื่ม") << QString::fromUtf8("น้ำดื่ม");
    QTest::newRow("as long as shown") << QString(most, u'x') << QString(most, u'x');
    // A cut text keeps maxLength - 1 units and adds the ellipsis. So maxLength + 1 x's become
    // maxLength - 1 x's plus the ellipsis, which is exactly maxLength long.
    QTest::newRow("one longer") << QString(most + 1, u'x') << QString(most - 1, u'x') + u'…';
    QTest::newRow("megabytes") << QString(4'000'000, u'x') << QString(most - 1, u'x') + u'…';
    // The cut falls inside a character of two units: it goes whole.
    QTest::newRow("a pair at the cut") << QString(most - 2, u'x') + pair + QString(10, u'y')
                                       << QString(most - 2, u'x') + u'…';
}

void ScreenMachineryTest::aViewGetsLongTextsCut()
{
    QFETCH(QString, name);
    QFETCH(QString, shown);
    auto model = rowModel();
    model.setRows({{QStringLiteral("A"), name}});
    const QString viewed = model.data(model.index(0), Qt::UserRole + 1).toString();
    QCOMPARE(viewed, shown);
    QVERIFY(viewed.size() <= ShownText::maxLength);
    if (name.size() <= ShownText::maxLength)
        QVERIFY(viewed.isSharedWith(name)); // a short text is not copied
    // The check goes through rowAt, so the stored row is compared apart from the cut role value.
    QCOMPARE(model.rowAt(0)->name, name);   // the row keeps it whole
}

QTEST_MAIN(ScreenMachineryTest)
#include "tst_screen_machinery.moc"
