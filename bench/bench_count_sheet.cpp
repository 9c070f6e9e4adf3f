// The printed count sheet: 1,000 rows without pictures must be built within a second; 200 rows
// with their (shrunk) pictures for comparison.
//
// Then printing 3,540 rows to a file through the print dialog (answered by the script at once):
// the file must be the PDF itself, in about the time it takes to write its bytes. Printed against
// a floor measured in the same run (writing the same bytes to a file), and against the road that
// renders pages (some pages to a file), which printing to a file took before.
// Run: build-release/bench/bench_count_sheet  (--benchmark_filter=none for the printing figures alone)
#include "pdf/count_sheet_document.h"
#include "pdf/count_sheet_pictures.h"
#include "plugins/whole_file.h"
#include "scripted_print_dialog.h"
#include "test_app.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QPdfDocument>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

using namespace quelmar;

namespace {

std::vector<ApiStockBalanceSummaryModel> sampleRows(int count)
{
    std::vector<ApiStockBalanceSummaryModel> rows;
    for (int i = 0; i < count; ++i) {
        ApiStockBalanceSummaryModel r;
        r.whouseName = QStringLiteral("คลังหน้าร้าน");
        r.itemCode = QStringLiteral("ITM-%1").arg(100000 + i);
        r.itemDescription1 = QStringLiteral("น้ำดื่มตราช้าง ขนาด 600 มล. แพ็ค 12 ขวด รุ่น %1").arg(i);
        r.itemDescription2 = i % 2 ? QStringLiteral("รายละเอียดเพิ่มเติม") : QString();
        r.unitName = QStringLiteral("แพ็ค");
        r.onhandQty = i * 1.25;
        r.hasImage = true;
        rows.push_back(std::move(r));
    }
    return rows;
}

CountSheetPictures samplePictures(const std::vector<ApiStockBalanceSummaryModel> &rows)
{
    CountSheetPictures pictures;
    for (size_t i = 0; i < rows.size(); ++i) {
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(int(i * 7 % 360), 180, 220));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        pictures.insert(*rows[i].itemCode, CountSheetPictureFetcher::shrink(png));
    }
    return pictures;
}

void build(benchmark::State &state, int count, bool withPictures)
{
    const auto rows = sampleRows(count);
    const CountSheetPictures pictures = withPictures ? samplePictures(rows) : CountSheetPictures();
    qint64 size = 0;
    for (auto _ : state) {
        const QByteArray pdf = CountSheetDocument::build(rows, pictures, QStringLiteral("คลังหน้าร้าน"), withPictures,
                                                         QDateTime::currentDateTime());
        size = pdf.size();
        benchmark::DoNotOptimize(pdf.data());
    }
    state.counters["pdf_KiB"] = double(size) / 1024.0;
}

} // namespace

static void BM_Sheet1000RowsWithoutPictures(benchmark::State &state)
{
    build(state, 1000, false);
}
BENCHMARK(BM_Sheet1000RowsWithoutPictures)->Unit(benchmark::kMillisecond);

static void BM_Sheet200RowsWithPictures(benchmark::State &state)
{
    build(state, 200, true);
}
BENCHMARK(BM_Sheet200RowsWithPictures)->Unit(benchmark::kMillisecond);

namespace {

constexpr int printedRows = 3540;
constexpr int printRuns = 5;

double medianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

bool sameBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.readAll() == bytes;
}

/** Seconds of one print of pdf through the scripted dialog; the file's size, -1 when it failed. */
std::pair<double, qint64> printOnce(const QByteArray &pdf, const QString &path, const QPageRanges &pages)
{
    QFile::remove(path);
    ScriptedPrintDialog service;
    service.fileName = path;
    service.pages = pages;
    QElapsedTimer clock;
    clock.start();
    try {
        TestApp::await(service.layoutPdf([&pdf](const QPageSize &) { return pdf; }, QStringLiteral("stock-count.pdf"),
                                         QPageSize(QPageSize::A4)));
    } catch (const std::exception &e) {
        std::printf("  printing failed: %s\n", e.what());
        return {0, -1};
    }
    return {double(clock.nsecsElapsed()) / 1e9, QFileInfo(path).size()};
}

bool printFigures()
{
    QElapsedTimer clock;
    clock.start();
    const QByteArray pdf = CountSheetDocument::build(sampleRows(printedRows), {}, QStringLiteral("คลังหน้าร้าน"), false,
                                                     QDateTime::currentDateTime());
    const double buildSeconds = double(clock.nsecsElapsed()) / 1e9;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stock-count.pdf"));

    std::vector<double> floors;
    std::vector<double> prints;
    qint64 fileSize = -1;
    for (int run = 0; run < printRuns; ++run) {
        clock.restart();
        if (!writeWholeFile(dir.filePath(QStringLiteral("floor.pdf")), pdf).isEmpty())
            return false;
        floors.push_back(double(clock.nsecsElapsed()) / 1e9);
        const auto [seconds, size] = printOnce(pdf, path, QPageRanges());
        if (size < 0)
            return false;
        prints.push_back(seconds);
        fileSize = size;
    }
    QPdfDocument document;
    document.load(path);
    const int pageCount = document.pageCount();
    const double floor = medianOf(floors);
    const double print = medianOf(prints);
    const double mib = 1024.0 * 1024.0;
    std::printf("\nprinting %d rows to a file (%d pages; the sheet built in %.2f s, %.2f MiB):\n", printedRows, pageCount,
                buildSeconds, double(pdf.size()) / mib);
    std::printf("  same-run floor: writing the PDF's bytes      %8.4f s (median of %d)\n", floor, printRuns);
    std::printf("  print to a file, the whole sheet             %8.4f s  %.2fx the floor\n", print, print / floor);
    std::printf("  its file                                     %8.2f MiB  %.4fx the PDF, %s\n", double(fileSize) / mib,
                double(fileSize) / double(pdf.size()), sameBytes(path, pdf) ? "its very bytes" : "other bytes");

    // Some pages still go through rendering: every page but the last, once.
    QPageRanges allButLast;
    allButLast.addRange(1, pageCount - 1);
    const auto [renderSeconds, renderSize] = printOnce(pdf, path, allButLast);
    if (renderSize < 0)
        return false;
    std::printf("  for comparison, pages 1-%d rendered           %8.2f s  %.0fx the floor, %.2f MiB (%.1fx the PDF)\n",
                pageCount - 1, renderSeconds, renderSeconds / floor, double(renderSize) / mib,
                double(renderSize) / double(pdf.size()));
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!CountSheetDocument::ensureFonts())
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return printFigures() ? 0 : 1;
}
