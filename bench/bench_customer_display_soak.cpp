// The customer display left running: the real page in the app's window, polling the fake PC
// program (in a process of its own, so its request log is not ours) through the real HTTP stack,
// drawing every answer. Two cases, each in a fresh process:
//
// - till: the till goes round and round a sale: a line added every few polls up to twelve, the
//   payment with its QR code, then standby; between changes the PC program answers "nothing
//   changed", as it does most seconds of a day. Each shown state is as large as the last round's,
//   so whatever the process grows by over the measured polls is kept by us.
// - resent: a PC program that answers every poll with "changed": true and the same snapshot of a
//   300-line sale (descriptions of 200 characters), closing its connection after each answer. The
//   display shows one thing all along; a snapshot taken again must leave nothing behind.
//
// After a warm-up (the first frames, caches of glyphs, pictures and the QML types filled) and a
// collection of the QML engine's garbage, it prints the growth of the heap in use (malloc's own
// count) and of the resident memory over the measured polls: as the process grows with the
// engine collecting at its own pace, and what stays once it has collected.
//
// The display polls every second; here the next poll follows the last answer after 2 ms, so
// 10,000 polls take a minute or so. Frames are drawn as the offscreen platform paces them.
// Run: QT_QPA_PLATFORM=offscreen build-release/bench/bench_customer_display_soak
//        [till [polls [polls per change]] | resent [polls]]
#include "fake_shop_pc.h"
#include "peer_process.h"
#include "running_app.h"
#include "screens/wifi/customerdisplay/wifi_customer_display_screen_state.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace quelmar;
using namespace std::chrono_literals;

namespace {

/** What the fake PC program answers, and how long the display is watched. */
struct Case {
    const char *name;
    int warmUpPolls;
    int measuredPolls;
    /** The goal: heap and resident growth over the measured polls stay below it. */
    double goalKb;
};
constexpr Case tillCase{"till", 2'000, 10'000, 1024};
constexpr Case resentCase{"resent", 2'000, 2'000, 5 * 1024};

/** Polls between two changes of the till: by default a line scanned every few seconds, as at a busy till. */
int pollsPerChange = 5;
constexpr int linesPerSale = 12;
constexpr int resentLines = 300;

/** The till's state at a version: the sale grows a line at each change, then is paid, then rests. */
Json snapshotAt(qint64 version)
{
    const int step = int(version % (linesPerSale + 2));
    Json s = Json::object();
    s["version"] = version;
    s["company_name"] = "ร้านใจดี สาขาตลาดเช้า";
    s["customer_name"] = "คุณสมชาย";
    Json items = Json::array();
    const int lines = step < linesPerSale ? step + 1 : linesPerSale;
    double total = 0;
    for (int i = 0; i < lines; ++i) {
        Json item = Json::object();
        item["item_code"] = "P" + std::to_string(1000 + i);
        item["description"] = "น้ำดื่มตราช้าง 600 มล. แพ็ค " + std::to_string(i + 1);
        item["qty"] = double(i % 3 + 1);
        item["price"] = 12.5 + i;
        item["discount"] = i % 4 == 0 ? 1.0 : 0.0;
        total += item["qty"].get<double>() * item["price"].get<double>();
        items.push_back(std::move(item));
    }
    s["items"] = std::move(items);
    const std::string amount = std::to_string(int(total)) + ".00";
    s["total_price"] = amount;
    s["discount_total"] = "3.00";
    s["grand_total"] = amount;
    if (step < linesPerSale) {
        s["state"] = "SALE";
    } else if (step == linesPerSale) {
        s["state"] = "PAYMENT";
        s["payment_type"] = "TRANSFER";
        s["cash"] = amount;
        s["change"] = "0.00";
        s["promptpay_payload"] = "00020101021229370016A000000677010111011300668123456785802TH5303764540" + amount
                                 + "6304" + std::to_string(version % 10000);
        s["promptpay_amount"] = amount + " บาท";
    } else {
        s["state"] = "IDLE";
    }
    return s;
}

/** A sale of 300 lines, each description 200 characters long: the same every time it is asked for. */
Json resentSnapshot()
{
    Json s = Json::object();
    s["version"] = 41;
    s["state"] = "SALE";
    s["company_name"] = "ร้านใจดี สาขาตลาดเช้า";
    s["customer_name"] = "คุณสมชาย";
    Json items = Json::array();
    for (int i = 0; i < resentLines; ++i) {
        QString description = QStringLiteral("สินค้าลำดับที่ %1 น้ำดื่มตราช้าง ขนาด 600 มล. แพ็ค 12 ขวด ").arg(i + 1);
        while (description.size() < 200)
            description += QStringLiteral("ข้อความยาว ");
        description.truncate(200);
        Json item = Json::object();
        item["item_code"] = "P" + std::to_string(100000 + i);
        item["description"] = description.toStdString();
        item["qty"] = double(i % 3 + 1);
        item["price"] = 12.5 + i;
        item["discount"] = i % 4 == 0 ? 1.0 : 0.0;
        items.push_back(std::move(item));
    }
    s["items"] = std::move(items);
    s["total_price"] = "51,234.00";
    s["discount_total"] = "75.00";
    s["grand_total"] = "51,159.00";
    return s;
}

FakeShopPc *startResentPeer()
{
    auto *pc = new FakeShopPc;
    pc->listenLocal();
    Json body = Json::object();
    body["result_code"] = "100";
    body["pc_version"] = "26.1.0.0";
    body["changed"] = true;
    body["data"] = resentSnapshot();
    FakeReply answer = FakeReply::json(body);
    answer.closesConnection = true;
    pc->reply(QStringLiteral("customerDisplayGetState"), answer);
    return pc;
}

FakeShopPc *startTillPeer()
{
    auto *pc = new FakeShopPc;
    pc->listenLocal();
    auto requests = std::make_shared<qint64>(0);
    pc->on(QStringLiteral("customerDisplayGetState"), [requests](const FakeRequest &request) {
        const qint64 current = 1 + (*requests)++ / pollsPerChange;
        const qint64 shown = request.queryValue(QStringLiteral("lastVersion")).toLongLong();
        Json body = Json::object();
        body["result_code"] = "100";
        body["pc_version"] = "26.1.0.0";
        body["changed"] = shown != current;
        if (shown != current)
            body["data"] = snapshotAt(current);
        return FakeReply::json(body);
    });
    return pc;
}

bool runUntil(const std::function<bool()> &done, int timeoutMs)
{
    bool late = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [&late] { late = true; });
    deadline.start(timeoutMs);
    while (!done() && !late)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    return done();
}

struct Reading {
    double heapKb = 0;
    double residentKb = 0;
};

Reading readMemory()
{
    // Deferred deletes of the last poll (its reply, its timers) run before the reading.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    malloc_trim(0);
    const struct mallinfo2 info = mallinfo2();
    return {double(info.uordblks + info.hblkhd) / 1024.0, double(statusKb("VmRSS"))};
}

void printGrowth(const char *what, const Reading &before, const Reading &after, int polls)
{
    const double heap = after.heapKb - before.heapKb;
    const double resident = after.residentKb - before.residentKb;
    std::printf("  %s\n", what);
    std::printf("    heap in use  %9.1f KB -> %9.1f KB   growth %+8.1f KB  (%+.3f KB a poll)\n", before.heapKb,
                after.heapKb, heap, heap / polls);
    std::printf("    resident     %9.0f KB -> %9.0f KB   growth %+8.0f KB  (%+.3f KB a poll)\n", before.residentKb,
                after.residentKb, resident, resident / polls);
}

/** Counts the display's answered polls (each one redraws it). */
class PollCounter
{
public:
    explicit PollCounter(WifiCustomerDisplayScreenState *state)
    {
        QObject::connect(state, &WifiCustomerDisplayScreenState::redrawn, state, [this] { ++m_polls; });
    }
    int polls() const { return m_polls; }

private:
    int m_polls = 0;
};

int run(const Case &c, int argc, char **argv)
{
    const bool resent = std::strcmp(c.name, resentCase.name) == 0;
    const bench::PeerProcess peer(argc, argv, [resent] {
        return std::pair{(resent ? startResentPeer() : startTillPeer())->baseUrl(), qint64(0)};
    });
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);

    RunningApp run;
    QQuickItem *page = run.startSignedIn(peer.url()) ? run.push(QStringLiteral("WifiCustomerDisplayScreen")) : nullptr;
    if (!page) {
        std::fprintf(stderr, "the customer display did not open\n");
        return 1;
    }
    auto *state = page->findChild<WifiCustomerDisplayScreenState *>();
    if (!state) {
        std::fprintf(stderr, "the customer display's state was not found\n");
        return 1;
    }
    state->setPollInterval(2ms);
    const PollCounter counter(state);
    QQmlEngine *engine = run.window.engine();

    const auto pollUntil = [&](int polls) {
        return runUntil([&] { return counter.polls() >= polls && !state->inFlight(); }, 600'000);
    };
    if (!pollUntil(c.warmUpPolls) || state->disconnected()) {
        std::fprintf(stderr, "the warm-up polls were not answered\n");
        return 1;
    }
    engine->collectGarbage();
    const Reading before = readMemory();
    const int start = counter.polls();
    QElapsedTimer clock;
    clock.start();
    if (!pollUntil(start + c.measuredPolls) || state->disconnected()) {
        std::fprintf(stderr, "the measured polls were not answered\n");
        return 1;
    }
    const double seconds = double(clock.elapsed()) / 1000.0;
    const int polls = counter.polls() - start;
    const Reading after = readMemory();
    engine->collectGarbage();
    const Reading kept = readMemory();

    if (resent) {
        std::printf("customer display soak, resent: %d polls after %d of warm-up, each answered \"changed\" with the same "
                    "%d-line snapshot on a new connection, in %.1f s\n",
                    polls, c.warmUpPolls, resentLines, seconds);
    } else {
        std::printf("customer display soak, till: %d polls after %d of warm-up, the till changing every %d polls, in %.1f s\n",
                    polls, c.warmUpPolls, pollsPerChange, seconds);
    }
    printGrowth("as the process grows (the QML engine collecting its garbage at its own pace):", before, after, polls);
    printGrowth("what stays once the QML engine has collected its garbage:", before, kept, polls);
    const bool flat = after.heapKb - before.heapKb < c.goalKb && after.residentKb - before.residentKb < c.goalKb;
    std::printf("  goal: flat, within %.0f MB over the measured polls: %s\n", c.goalKb / 1024, flat ? "met" : "NOT met");
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // One case by name (a bare number of polls is the till's), or both, each in a fresh process.
    const char *only = argc > 1 ? argv[1] : nullptr;
    int first = 2;
    if (only && std::strcmp(only, tillCase.name) != 0 && std::strcmp(only, resentCase.name) != 0) {
        only = tillCase.name;
        first = 1;
    }
    for (Case c : {tillCase, resentCase}) {
        if (only && std::strcmp(only, c.name) != 0)
            continue;
        if (only) {
            if (argc > first)
                c.measuredPolls = std::max(1, std::atoi(argv[first]));
            if (argc > first + 1)
                pollsPerChange = std::max(1, std::atoi(argv[first + 1]));
            return run(c, 1, argv);
        }
        const pid_t child = fork();
        if (child == 0)
            _exit(run(c, 1, argv));
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return 1;
    }
    return 0;
}
