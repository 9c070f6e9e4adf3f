// The printed count sheet: 1,000 rows without pictures must be built within a second; 200 rows
// with their (shrunk) pictures for comparison.
#include "module/count_sheet_document.h"
#include "module/count_sheet_pictures.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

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

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (!CountSheetDocument::ensureFonts())
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
