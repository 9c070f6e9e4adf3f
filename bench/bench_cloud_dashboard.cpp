// The dashboard's minimum and maximum lists at a shop's size, on the real page in the cloud shell
// (offscreen, software renderer), against a peer in its own process. For 100, 3,000 and 30,000
// rows in each list, beside the sample's 6 in the same run:
// - the longest stall of the UI thread from the load's start until both lists show their rows
//   (a 1 ms timer on the UI thread: the longest gap between its ticks): the first load after the
//   warehouse changes (the other's rows replaced), and the median of the reloads of the same rows;
// - the slowest frame while the page is scrolled from the top to its end a page at a time
//   (the scroll and the frame it draws, rendered at once).
// Both as a ratio to the 6-row page; the goal is at most 1.5x at 30,000 rows. The 6-row page is
// only two pages long, so its frames are taken over as many page steps as the list's scroll took,
// up and down, right after it: the slowest of so many frames meets the same pauses of the
// machine and of the script collector as the slowest of the list's.
#include "cloud_shell.h"
#include "cloud_sign_in.h"
#include "fake_cloud_api.h"
#include "min_max_rows.h"
#include "peer_process.h"
#include "stall_meter.h"
#include "test_app.h"

#include "frames.h"
#include "providers/app_state.h"
#include "screens/cloud/dashboard_widget_state.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickItem>

#include <algorithm>
#include <cstdio>
#include <map>
#include <tuple>
#include <vector>

using namespace quelmar;

namespace {

const int sizes[] = {6, 100, 3000, 30000};
constexpr int loadRuns = 5;

QByteArray limitAnswer(const char *prefix, int count, bool isMin)
{
    return dumpJson(Json{{"success", true}, {"message", ""}, {"data", minMaxRows(prefix, count, isMin)}});
}

/** The peer: the key figures and twelve months of sales as the sample shop has them, and each
 *  list answered with as many rows as the warehouse code names ("N3000"). */
std::pair<QString, qint64> startPeer()
{
    auto *cloud = new FakeCloudApi;
    cloud->listenLocal();
    cloud->reply(QStringLiteral("getDashboard"),
                 FakeCloudReply::ok(Json{{"TotalInventQuantity", 12480.0}, {"TotalSaleValue", 1845230.5}, {"TotalCost", 1264100.0},
                                         {"TotalSaleToday", 38450.0}, {"TotalDiscount", 0.0}, {"TotalGrossProfit", 9120.75}}));
    Json months = Json::array();
    for (int month = 0; month < 12; ++month)
        months.push_back(Json{{"month", QStringLiteral("M%1").arg(month + 1).toStdString()}, {"sales", 42000.0 + 1250.5 * month}});
    cloud->reply(QStringLiteral("getMonthlySales"), FakeCloudReply::ok(months));
    for (bool isMin : {true, false}) {
        auto answers = std::make_shared<std::map<QString, QByteArray>>();
        for (int size : sizes)
            (*answers)[QStringLiteral("N%1").arg(size)] = limitAnswer(isMin ? "MIN-" : "MAX-", size, isMin);
        cloud->on(isMin ? QStringLiteral("getMinStock") : QStringLiteral("getMaxStock"),
                  [answers](const FakeCloudRequest &request) {
                      const auto found = answers->find(request.queryValue(QStringLiteral("warehouseCode")).value_or(QString()));
                      return found == answers->end() ? FakeCloudReply::failure(QStringLiteral("no such list"))
                                                     : FakeCloudReply::raw(200, found->second, "application/json");
                  });
    }
    return {cloud->baseUrl(), 0};
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Figures {
    double firstStallMs = 0;
    double stallMs = 0;
    double slowestFrameMs = 0;
    double medianFrameMs = 0;
    int frames = 0;
};

class Dashboard
{
public:
    Dashboard(const QString &peerUrl, QSize window)
        : m_host(m_app.context(), window)
    {
        // Each list's warehouse is picked as it is measured.
        signInCloud(m_app, peerUrl,
                    {.companyName = std::nullopt, .userCode = QStringLiteral("admin"), .apiKey = QStringLiteral("KEY"),
                     .warehouse = std::nullopt});
        m_app.state().dashboard().setDashboardLoaded(true); // each section is loaded below
        m_root = loadShownShell(m_app, m_host);
        while (!m_root->findChild<DashboardWidgetState *>())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        m_state = m_root->findChild<DashboardWidgetState *>();
        m_app.navigator().showState(m_state);
        // The whole page, as a shop sees it: key figures and chart above the lists.
        m_state->loadSummary();
        m_state->loadChart();
        while (m_state->loadingSummary() || m_state->loadingChart())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (!m_state->summaryLoaded() || !m_state->chartLoaded())
            qFatal("the key figures or the chart did not load");
        (void)drawn(m_host.view());
        // The first rows ever drawn fill the font and glyph caches; neither the first list nor
        // the page it is set against should carry that.
        (void)measureFloor(8);
    }

    /** Loads the lists with @p rows rows each and scrolls the page from top to end. */
    Figures measure(int rows)
    {
        Figures figures;
        std::tie(figures.firstStallMs, figures.stallMs) = load(rows);
        const std::vector<double> frames = scrollFrames(0);
        figures.frames = int(frames.size());
        figures.slowestFrameMs = *std::max_element(frames.begin(), frames.end());
        figures.medianFrameMs = median(frames);
        return figures;
    }

    /** The 6-row page's frames over @p frameCount page steps, back to the top at each end. */
    Figures measureFloor(int frameCount)
    {
        Figures figures;
        std::tie(figures.firstStallMs, figures.stallMs) = load(sizes[0]);
        const std::vector<double> frames = scrollFrames(frameCount);
        figures.frames = int(frames.size());
        figures.slowestFrameMs = *std::max_element(frames.begin(), frames.end());
        figures.medianFrameMs = median(frames);
        return figures;
    }

private:
    /** The longest UI-thread stalls until both lists show their rows: the first load's, and the
     *  median of the reloads'. */
    std::pair<double, double> load(int rows)
    {
        m_app.state().setWarehouse(ApiWarehouseModel{QStringLiteral("N%1").arg(rows), QStringLiteral("คลัง")});
        std::vector<double> stalls;
        for (int run = 0; run < loadRuns; ++run) {
            scrollTo(0);
            bench::StallMeter meter;
            m_state->loadMinMax();
            while (m_state->loadingMinMax() || rowCount("minTable") != rows || rowCount("maxTable") != rows)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            (void)drawn(m_host.view());
            stalls.push_back(meter.longestMs());
        }
        const double first = stalls.front();
        stalls.erase(stalls.begin());
        return {first, median(stalls)};
    }

    /** Each frame's time, scrolling a page at a time from the top: to the end once, or, with
     *  @p frameCount, for that many frames, starting again at the top after the end. */
    std::vector<double> scrollFrames(int frameCount)
    {
        QQuickItem *scroller = findItem(m_root, QStringLiteral("dashboardScroller"));
        const double step = scroller->height() - 48;
        std::vector<double> frames;
        scrollTo(0);
        (void)drawn(m_host.view());
        for (;;) {
            const double end = scroller->property("contentHeight").toDouble() - scroller->height();
            const double at = scroller->property("contentY").toDouble();
            if (frameCount == 0 ? at >= end : int(frames.size()) >= frameCount)
                break;
            QElapsedTimer frame;
            frame.start();
            scrollTo(at >= end ? 0 : std::min(end, at + step));
            (void)m_host.view().grabWindow();
            frames.push_back(double(frame.nsecsElapsed()) / 1e6);
            // No event loop runs here, and processEvents() outside one leaves deleteLater() undone:
            // the rows the lists drop would pile up and the script engine's collector would walk
            // all of them, a stall the running app, whose loop deletes them, never has.
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        return frames;
    }

    int rowCount(const char *table) const
    {
        QQuickItem *item = findItem(m_root, QString::fromLatin1(table));
        return item ? item->property("rowCount").toInt() : -1;
    }
    void scrollTo(double y)
    {
        findItem(m_root, QStringLiteral("dashboardScroller"))->setProperty("contentY", y);
    }

    TestApp m_app;
    QmlHost m_host;
    QQuickItem *m_root = nullptr;
    DashboardWidgetState *m_state = nullptr;
};

void run(const QString &peerUrl, QSize window, const char *layout)
{
    Dashboard page(peerUrl, window);
    std::printf("%s, window %dx%d; each list against the 6-row page measured right after it:\n", layout,
                window.width(), window.height());
    std::printf("  rows    longest UI stall: first load                reloads (median)                slowest frame scrolling               frames  median frame\n");
    for (int rows : sizes) {
        if (rows == sizes[0])
            continue;
        const Figures f = page.measure(rows);
        const Figures floor = page.measureFloor(f.frames);
        std::printf("  %6d  %6.1f ms / %6.1f ms = %5.2fx    %6.1f ms / %6.1f ms = %5.2fx    %6.1f ms / %6.1f ms = %5.2fx  %6d  %5.1f / %5.1f ms%s\n",
                    rows, f.firstStallMs, floor.firstStallMs, f.firstStallMs / floor.firstStallMs, f.stallMs, floor.stallMs,
                    f.stallMs / floor.stallMs, f.slowestFrameMs, floor.slowestFrameMs, f.slowestFrameMs / floor.slowestFrameMs,
                    f.frames, f.medianFrameMs, floor.medianFrameMs, rows == 30000 ? "   goal: at most 1.5x" : "");
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char **argv)
{
    const bench::PeerProcess peer(argc, argv, startPeer);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    run(peer.url(), QSize(1900, 1000), "tables side by side");
    run(peer.url(), QSize(600, 1000), "card lists, stacked");
    return 0;
}
