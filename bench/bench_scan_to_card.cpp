// A keyboard-wedge scan on the item-info page, from the Enter of the burst to the rendered frame
// that shows the product card with the scanned item's data, in the app's own window (real
// navigator, real page, real key events through the hardware-keyboard detector), against the
// fake PC program in a process of its own that answers at once. Every scan has its own code.
// A second set of scans has each request answered after 8 ms, as by a PC program on the LAN:
// then a frame with the busy overlay is drawn while waiting, and the card's frame redraws the
// whole window instead of the card alone.
//
// The figure is our own time: Enter to that frame, minus the time the scan's two answers took
// in our HTTP client, from the request leaving HttpClient::send (its request interceptor) to
// the finished reply handed back (its response interceptor). That span holds the loopback wire,
// the peer's work in its own process and Qt's network thread; what is left is the detector, the
// page state, decoding the two answers, the bindings, polish and the render of the frame.
// As a cross-check the same scans are also printed against a floor measured in the same run:
// the two bare requests through the same HTTP client, one after the other, nothing else going on.
// The two differ by what the UI thread does while the answers are out (the busy overlay and,
// when a frame falls into that time, its drawing), which delays the handling of the reply.
//
// Qt Quick backend: the software renderer (QT_QUICK_BACKEND=software unless set otherwise).
// It is what the CI and offscreen machines have and what the tests use; OpenGL through the
// offscreen platform gets no context on this machine ("QRhiGles2: Failed to create context").
// Frames on the offscreen platform are paced by its update timer (5 ms after a request for one),
// which is part of every figure here.
// Run: QT_QPA_PLATFORM=offscreen build-release/bench/bench_scan_to_card
#include "app/app_context.h"
#include "app/stack_navigator.h"
#include "fake_shop_pc.h"
#include "network/http_client.h"
#include "network/wifi/wifi_api_service.h"
#include "peer_process.h"
#include "running_app.h"
#include "screens/wifi/wifi_item_info_screen_state.h"
#include "test_app.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace quelmar;

namespace {

constexpr double frameGoalMs = 1000.0 / 60.0;
constexpr int warmUpScans = 10;
constexpr int measuredScans = 150;
/** A PC program on the shop's LAN takes some milliseconds per answer. */
constexpr int lanAnswerMs = 8;
constexpr int floorRuns = 101;
constexpr int quietMs = 100;

// Every scan has its own code, item and texts, so no cache of ours or of Qt's answers twice.
// The peer answers codes of 886 and their items after lanAnswerMs, all others at once.
QString barcodeOf(int scan, bool lan)
{
    return (lan ? QStringLiteral("886%1") : QStringLiteral("885%1")).arg(1'000'000'000 + scan);
}

std::string itemCodeOf(const std::string &barcode)
{
    return std::string(barcode.rfind("886", 0) == 0 ? "S" : "P").append(barcode, barcode.size() - 6);
}

int answerDelayOf(const std::string &itemCode)
{
    return itemCode.front() == 'S' ? lanAnswerMs : 0;
}

std::string nameOf(const std::string &itemCode)
{
    return "น้ำดื่มตัวอย่าง " + itemCode + " ขวด 600 มล.";
}

double onHandOf(const std::string &itemCode)
{
    return double(std::stoi(itemCode.substr(1)) % 40) + 3.0;
}

// The peer: a product for any barcode, two stock rows for any item.
FakeShopPc *startPeer()
{
    auto *pc = new FakeShopPc;
    pc->listenLocal();
    pc->on(QStringLiteral("getProductsByBarcode"), [](const FakeRequest &request) {
        const std::string itemCode = itemCodeOf(request.json()["barcode"].get<std::string>());
        Json product = Json::object();
        product["ItemCode"] = itemCode;
        product["ItemDescription1"] = nameOf(itemCode);
        product["ItemDescription2"] = "แพ็ค 12 ขวด";
        product["UnitName"] = "ขวด";
        product["ItemGroupName"] = "เครื่องดื่ม";
        product["PriceUnit"] = 12.5;
        product["MinStock"] = 5.0;
        product["EnablePriceLevel"] = false;
        return FakeReply::ok(product).after(answerDelayOf(itemCode));
    });
    pc->on(QStringLiteral("getInventoryByItemCode"), [](const FakeRequest &request) {
        const std::string itemCode = request.json()["item_code"].get<std::string>();
        Json rows = Json::array();
        for (const char *location : {"A1", "B2"}) {
            Json row = Json::object();
            row["ItemCode"] = itemCode;
            row["LocationCode"] = location;
            row["LocationName"] = std::string("ชั้น ") + location;
            row["WhouseName"] = "หน้าร้าน";
            row["OnhandQty"] = onHandOf(itemCode) / 2;
            row["HasImage"] = false;
            rows.push_back(std::move(row));
        }
        return FakeReply::ok(rows).after(answerDelayOf(itemCode));
    });
    return pc;
}

/** The time of every answer through one HTTP client, from the request going out to the reply handed back. */
class AnswerClock
{
public:
    explicit AnswerClock(HttpClient &client)
    {
        m_clock.start();
        client.addRequestInterceptor([this](HttpRequest request) { return started(std::move(request)); });
        client.addResponseInterceptor([this](HttpResponse response) { return finished(std::move(response)); });
    }

    /** Starts counting afresh. */
    void reset()
    {
        m_totalNs = 0;
        m_answers = 0;
        m_requests.clear();
    }
    double totalMs() const { return double(m_totalNs) / 1e6; }
    int answers() const { return m_answers; }
    const std::vector<HttpRequest> &requests() const { return m_requests; }

private:
    QCoro::Task<HttpRequest> started(HttpRequest request)
    {
        m_requests.push_back(request);
        m_startedNs = m_clock.nsecsElapsed();
        co_return request;
    }
    QCoro::Task<HttpResponse> finished(HttpResponse response)
    {
        m_totalNs += m_clock.nsecsElapsed() - m_startedNs;
        ++m_answers;
        co_return response;
    }

    QElapsedTimer m_clock;
    qint64 m_startedNs = 0;
    qint64 m_totalNs = 0;
    int m_answers = 0;
    std::vector<HttpRequest> m_requests;
};

/**
 * Runs the event loop until `done` holds, or `timeoutMs` passed. Not QTest's waits: they sleep
 * 10 ms between looks, which would stand in every answer's and frame's way.
 */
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

/** CPU time of the calling thread, in nanoseconds. */
qint64 threadCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

struct ScanTimes {
    double enterToFrameMs = 0;
    double answersMs = 0;
    /** What the UI thread itself spent from Enter to the frame: the rest of the wall time it waited or was not run. */
    double uiCpuMs = 0;
    /** Frames drawn after Enter before the card's: the busy overlay's, when the answers were later than the next frame. */
    int framesBefore = 0;
    double ownMs() const { return enterToFrameMs - answersMs; }
};

/** The app in its window on the item-info page, signed in at the peer, scanning. */
class ScanRig
{
public:
    explicit ScanRig(const QString &peerUrl)
    {
        if (!m_run.startSignedIn(peerUrl))
            return;
        m_page = m_run.push(QStringLiteral("WifiItemInfoScreen"));
        if (!m_page)
            return;
        m_state = m_page->findChild<WifiItemInfoScreenState *>();
        m_card = findItem(m_page, QStringLiteral("productCard"));
        m_name = findItem(m_page, QStringLiteral("productName"));
        m_field = findItem(m_page, QStringLiteral("scanField"));
        QQuickItem *stock = findItem(m_page, QStringLiteral("stockStat"));
        m_stockValue = stock ? findItem(stock, QStringLiteral("statValue")) : nullptr;
        m_overlay = findItem(m_page, QStringLiteral("busyOverlay"));
        m_answers = std::make_unique<AnswerClock>(m_run.context->wifiApi().mainClient());
        m_clock.start();

        // What the frame about to be drawn shows is fixed when the scene is synchronised; the
        // frame is on screen when it was swapped.
        QObject::connect(&m_run.window, &QQuickWindow::beforeSynchronizing, m_page,
                         [this] { m_syncedCard = cardShown(); }, Qt::DirectConnection);
        QObject::connect(&m_run.window, &QQuickWindow::frameSwapped, m_page, [this] {
            if (m_waiting && m_syncedCard) {
                m_frameAtNs = m_clock.nsecsElapsed();
                m_frameCpuNs = threadCpuNs();
                m_waiting = false;
            } else if (m_waiting) {
                ++m_framesBefore;
            }
        }, Qt::DirectConnection);
    }

    bool isReady() const { return m_state && m_card && m_name && m_field && m_stockValue && m_overlay; }
    HttpClient &client() { return m_run.context->wifiApi().mainClient(); }
    QQuickWindow &window() { return m_run.window; }

    /** One scan of its own code, answered at once or as on a LAN; false when its card never came. */
    bool scan(int number, bool lan, ScanTimes *times)
    {
        const QString code = barcodeOf(number, lan);
        const std::string itemCode = itemCodeOf(code.toStdString());
        m_expectedName = QString::fromStdString(nameOf(itemCode));
        m_expectedStock = QString::number(onHandOf(itemCode));

        // The scanner's burst: each character handled as it comes, then Enter at once.
        for (const QChar c : code) {
            QTest::keyClick(&m_run.window, c.toLatin1());
            QCoreApplication::processEvents();
        }
        m_answers->reset();
        m_waiting = true;
        m_syncedCard = false;
        m_framesBefore = 0;
        const qint64 enterAt = m_clock.nsecsElapsed();
        const qint64 enterCpu = threadCpuNs();
        QTest::keyClick(&m_run.window, Qt::Key_Return);
        if (!runUntil([this] { return !m_waiting; }, 5000)) {
            m_waiting = false;
            return false;
        }
        times->enterToFrameMs = double(m_frameAtNs - enterAt) / 1e6;
        times->answersMs = m_answers->totalMs();
        times->uiCpuMs = double(m_frameCpuNs - enterCpu) / 1e6;
        times->framesBefore = m_framesBefore;
        // Ready for the next scan: the field cleared again, and a gap as a person moves to the
        // next item, in which the last frames are drawn.
        const bool settled = m_answers->answers() == 2 && runUntil([this] {
            return !m_state->busy() && m_field->property("text").toString().isEmpty();
        }, 5000);
        waitForQuietWindow();
        return settled;
    }

    /** The two requests of the last scan, as they went out. */
    const std::vector<HttpRequest> &lastRequests() const { return m_answers->requests(); }

private:
    /**
     * Until no frame was drawn for a while (the fade of the busy spinner is over): the next scan
     * starts from a still window, as a person's next scan does, a second or so later.
     */
    void waitForQuietWindow()
    {
        QElapsedTimer sinceFrame;
        sinceFrame.start();
        const QMetaObject::Connection drawn
            = QObject::connect(&m_run.window, &QQuickWindow::frameSwapped, m_page, [&sinceFrame] { sinceFrame.restart(); });
        QTimer look; // wakes the loop to look again when nothing else happens
        look.start(10);
        runUntil([&sinceFrame] { return sinceFrame.elapsed() >= quietMs; }, 2000);
        QObject::disconnect(drawn);
    }

    bool cardShown() const
    {
        return m_state->hasProduct() && !m_state->busy() && m_card->isVisible() && !m_overlay->isVisible()
               && m_name->property("text").toString() == m_expectedName
               && m_stockValue->property("text").toString() == m_expectedStock;
    }

    RunningApp m_run;
    QQuickItem *m_page = nullptr;
    WifiItemInfoScreenState *m_state = nullptr;
    QQuickItem *m_card = nullptr;
    QQuickItem *m_name = nullptr;
    QQuickItem *m_field = nullptr;
    QQuickItem *m_stockValue = nullptr;
    QQuickItem *m_overlay = nullptr;
    std::unique_ptr<AnswerClock> m_answers;
    QElapsedTimer m_clock;
    QString m_expectedName;
    QString m_expectedStock;
    bool m_waiting = false;
    bool m_syncedCard = false;
    qint64 m_frameAtNs = 0;
    qint64 m_frameCpuNs = 0;
    int m_framesBefore = 0;
};

ScanRig *rig = nullptr;
int nextScan = 0;

struct Spread {
    double median = 0;
    double worst = 0;
};

Spread spreadOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values.back()};
}

/** The median time of the two bare requests of a scan, one after the other, through the same client. */
double answersFloorMs(std::vector<HttpRequest> requests)
{
    std::vector<double> times;
    for (int i = 0; i < floorRuns; ++i) {
        QElapsedTimer clock;
        clock.start();
        for (const HttpRequest &request : requests)
            benchmark::DoNotOptimize(TestApp::await(rig->client().send(request)));
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    return spreadOf(std::move(times)).median;
}

const char *graphicsApiName()
{
    switch (rig->window().rendererInterface()->graphicsApi()) {
    case QSGRendererInterface::Software: return "the software renderer";
    case QSGRendererInterface::OpenGL: return "OpenGL";
    case QSGRendererInterface::Vulkan: return "Vulkan";
    default: return "another graphics API";
    }
}

/** Scans answered at once or as on a LAN, and their figures printed. */
bool printFigures(bool lan)
{
    ScanTimes times;
    for (int i = 0; i < warmUpScans; ++i) {
        if (!rig->scan(nextScan++, lan, &times))
            return false;
    }
    std::vector<double> enterToFrame;
    std::vector<double> answers;
    std::vector<double> own;
    std::vector<double> uiCpu;
    std::vector<double> ownWithoutOverlay;
    int overlayDrawn = 0;
    for (int i = 0; i < measuredScans; ++i) {
        if (!rig->scan(nextScan++, lan, &times))
            return false;
        enterToFrame.push_back(times.enterToFrameMs);
        answers.push_back(times.answersMs);
        own.push_back(times.ownMs());
        uiCpu.push_back(times.uiCpuMs);
        if (times.framesBefore > 0)
            ++overlayDrawn;
        else
            ownWithoutOverlay.push_back(times.ownMs());
    }
    const double floor = answersFloorMs(rig->lastRequests());
    std::vector<double> beyondFloor;
    for (const double total : enterToFrame)
        beyondFloor.push_back(total - floor);

    const Spread total = spreadOf(enterToFrame);
    const Spread wire = spreadOf(answers);
    const Spread mine = spreadOf(own);
    const Spread overFloor = spreadOf(beyondFloor);
    const Spread cpu = spreadOf(uiCpu);
    if (lan)
        std::printf("the PC program answering each request after %d ms (the busy overlay is drawn meanwhile):\n", lanAnswerMs);
    else
        std::printf("the PC program answering at once:\n");
    std::printf("  Enter to the frame showing the card          %6.2f / %6.2f ms\n", total.median, total.worst);
    std::printf("  the two answers, request out -> reply back   %6.2f / %6.2f ms\n", wire.median, wire.worst);
    std::printf("  our own time (the first minus the second)    %6.2f / %6.2f ms\n", mine.median, mine.worst);
    std::printf("  same-run floor of the two bare requests      %6.2f ms (median of %d)\n", floor, floorRuns);
    std::printf("  Enter to the frame minus that floor          %6.2f / %6.2f ms\n", overFloor.median, overFloor.worst);
    std::printf("  UI-thread CPU time from Enter to the frame   %6.2f / %6.2f ms\n", cpu.median, cpu.worst);
    // Answered at once, a scan whose answers come after the next frame (5 ms after the field
    // showed the code) has the busy overlay drawn and the card's frame redraws the whole window:
    // the share of such scans moves the median between the two kinds.
    if (!lan && !ownWithoutOverlay.empty()) {
        const Spread quick = spreadOf(ownWithoutOverlay);
        std::printf("  scans with the busy overlay drawn            %3d of %d\n", overlayDrawn, measuredScans);
        std::printf("  our own time of the others                   %6.2f / %6.2f ms\n", quick.median, quick.worst);
    }
    std::printf("  our own time / one frame, median             %6.2fx  (goal: at most 1x, %.1f ms)\n", mine.median / frameGoalMs,
                frameGoalMs);
    std::printf("  our own time / one frame, worst              %6.2fx\n", mine.worst / frameGoalMs);
    return true;
}

// One scan per iteration; the time counted is our own (Enter to the card's frame minus the answers).
void BM_ScanToCard(benchmark::State &state)
{
    ScanTimes times;
    double answers = 0;
    for (auto _ : state) {
        if (!rig->scan(nextScan++, false, &times)) {
            state.SkipWithError("the product card never showed");
            break;
        }
        state.SetIterationTime(times.ownMs() / 1e3);
        answers += times.answersMs;
    }
    state.counters["answers_ms"] = benchmark::Counter(answers, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ScanToCard)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    const bench::PeerProcess peer(argc, argv, [] { return std::pair{startPeer()->baseUrl(), qint64(0)}; });
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);

    ScanRig scanning(peer.url());
    if (!scanning.isReady()) {
        std::fprintf(stderr, "the item-info page did not open\n");
        return 1;
    }
    rig = &scanning;
    std::printf("scan -> product card, %d scans of different codes each, drawn with %s, median / worst in this run\n",
                measuredScans, graphicsApiName());
    if (!printFigures(false) || !printFigures(true)) {
        std::fprintf(stderr, "a scan's product card never showed\n");
        return 1;
    }
    std::fflush(stdout);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    rig = nullptr;
    return 0;
}
