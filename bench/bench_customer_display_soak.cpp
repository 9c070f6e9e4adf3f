// The customer display left running: the real page in the app's window, polling the fake PC
// program (in a process of its own, so its request log is not ours) through the real HTTP stack,
// drawing every answer. The till goes round and round a sale: a line added every few polls up to
// twelve, the payment with its QR code, then standby; between changes the PC program answers
// "nothing changed", as it does most seconds of a day. Each shown state is as large as the last
// round's, so whatever the process grows by over the measured polls is kept by us.
//
// After a warm-up (the first frames, caches of glyphs, pictures and the QML types filled) and a
// collection of the QML engine's garbage, it prints the growth of the heap in use (malloc's own
// count) and of the resident memory over the measured polls: as the process grows with the
// engine collecting at its own pace, and what stays once it has collected.
//
// The display polls every second; here the next poll follows the last answer after 2 ms, so
// 10,000 polls take a minute or so. Frames are drawn as the offscreen platform paces them.
// Run: QT_QPA_PLATFORM=offscreen build-release/bench/bench_customer_display_soak [polls [polls per change]]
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
#include <functional>
#include <string>

#include <malloc.h>

using namespace quelmar;
using namespace std::chrono_literals;

namespace {

constexpr int warmUpPolls = 2'000;
constexpr int defaultMeasuredPolls = 10'000;
/** Polls between two changes of the till: by default a line scanned every few seconds, as at a busy till. */
int pollsPerChange = 5;
constexpr int linesPerSale = 12;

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

FakeShopPc *startPeer()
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

} // namespace

int main(int argc, char **argv)
{
    if (argc > 2)
        pollsPerChange = std::max(1, std::atoi(argv[2]));
    const bench::PeerProcess peer(argc, argv, [] { return std::pair{startPeer()->baseUrl(), qint64(0)}; });
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    const int measuredPolls = argc > 1 ? std::max(1, std::atoi(argv[1])) : defaultMeasuredPolls;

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
    if (!pollUntil(warmUpPolls) || state->disconnected()) {
        std::fprintf(stderr, "the warm-up polls were not answered\n");
        return 1;
    }
    engine->collectGarbage();
    const Reading before = readMemory();
    const int start = counter.polls();
    QElapsedTimer clock;
    clock.start();
    if (!pollUntil(start + measuredPolls) || state->disconnected()) {
        std::fprintf(stderr, "the measured polls were not answered\n");
        return 1;
    }
    const double seconds = double(clock.elapsed()) / 1000.0;
    const int polls = counter.polls() - start;
    const Reading after = readMemory();
    engine->collectGarbage();
    const Reading kept = readMemory();

    std::printf("customer display soak: %d polls after %d of warm-up, the till changing every %d polls, in %.1f s\n",
                polls, warmUpPolls, pollsPerChange, seconds);
    printGrowth("as the process grows (the QML engine collecting its garbage at its own pace):", before, after, polls);
    printGrowth("what stays once the QML engine has collected its garbage:", before, kept, polls);
    const bool flat = after.heapKb - before.heapKb < 1024 && after.residentKb - before.residentKb < 1024;
    std::printf("  goal: flat, within 1 MB over the measured polls: %s\n", flat ? "met" : "NOT met");
    return 0;
}
