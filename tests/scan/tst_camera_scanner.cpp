// The frame decoder on generated codes, and the camera page's flow over a scripted camera.
#include "scripted_camera_scanner.h"
#include "test_app.h"

#include "plugins/barcode_image_decoder.h"
#include "plugins/qt_camera_scanner.h"
#include "screens/scanner_camera_screen/scanner_camera_screen_state.h"

#include <QCameraDevice>
#include <QDir>
#include <QMediaDevices>
#include <QPainter>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <QQuickItem>
#include <QtTest>

#include <ZXing/BitMatrix.h>
#include <ZXing/CharacterSet.h>
#include <ZXing/MultiFormatWriter.h>

#include <cstring>

using namespace quelmar;

namespace {

/** The code drawn with modules of `module` pixels, bars `barHeight` high for linear codes. */
QImage render(ZXing::BarcodeFormat format, const QString &text, int module, int barHeight)
{
    // The writer is set to the requested format; encode below asks it for its smallest size, and
    // the height test after the loop treats a one-row result as a linear code.
    ZXing::MultiFormatWriter writer(format);
    // A white border round the code, so the decoder gets the quiet zone it needs, separate from
    // the grey page turned() adds.
    writer.setMargin(16);
    // Only QR gets UTF-8, which the Thai-text row needs; the linear formats here carry ASCII only.
    if (format == ZXing::BarcodeFormat::QRCode)
        writer.setEncoding(ZXing::CharacterSet::UTF8);
    const ZXing::BitMatrix bits = writer.encode(text.toStdWString(), 0, 0);
    QImage image(bits.width(), bits.height(), QImage::Format_Grayscale8);
    for (int y = 0; y < bits.height(); ++y) {
        uchar *line = image.scanLine(y);
        for (int x = 0; x < bits.width(); ++x)
            line[x] = bits.get(x, y) ? 0 : 255;
    }
    // A one-row linear code is stretched to barHeight; a two-dimensional code keeps its shape.
    // Example: an EAN-13 becomes 160 pixels high with the test's 160, and a 29-row QR becomes 29 ×
    // 6 = 174.
    const int height = image.height() > 1 ? image.height() * module : barHeight;
    // FastTransformation repeats pixels without smoothing, so each module stays a sharp block of
    // module × module pixels.
    return image.scaled(image.width() * module, height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

/** The code on a larger grey page, turned by some degrees, as a camera sees it. */
QImage turned(const QImage &code, qreal degrees)
{
    // 1.5 times the longer side leaves room for the code at any angle, since a square's diagonal
    // is about 1.41 times its side; a 300-pixel code gets a 450-pixel page.
    const int side = int(std::max(code.width(), code.height()) * 1.5);
    QImage page(side, side, QImage::Format_RGB32);
    // A mid grey unlike the code's white border, so the decoder has to find the code on the page.
    page.fill(QColor(200, 200, 200));
    QPainter p(&page);
    // Smoothing gives the turned edges grey steps, as a camera image has, instead of jagged
    // pixels.
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Moving the origin to the page centre before rotating turns the code about that centre.
    p.translate(page.width() / 2.0, page.height() / 2.0);
    p.rotate(degrees);
    // Drawing at minus half the code's size centres it on the turned origin.
    p.drawImage(QPointF(-code.width() / 2.0, -code.height() / 2.0), code);
    return page;
}

/** Out of focus: shrunk and blown up again with smoothing. */
QImage blurred(const QImage &code, int factor)
{
    // Shrinking by the factor and scaling back up smooths away detail; with factor 3 a 6-pixel
    // module is first only 2 pixels wide.
    return code.scaled(code.size() / factor, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .scaled(code.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

/** The image as a camera frame: NV12, its luminance plane first, as cameras give them. */
QVideoFrame asNv12Frame(const QImage &image)
{
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    // & ~1 rounds each side down to even, because NV12 stores colour at half width and half
    // height; a 451 × 451 page becomes 450 × 450.
    const QSize size(grey.width() & ~1, grey.height() & ~1);
    QVideoFrame frame(QVideoFrameFormat(size, QVideoFrameFormat::Format_NV12));
    // A frame that cannot be mapped for writing gives an empty frame.
    if (!frame.map(QVideoFrame::WriteOnly))
        return {};
    for (int y = 0; y < size.height(); ++y)
        std::memcpy(frame.bits(0) + y * frame.bytesPerLine(0), grey.constScanLine(y), size_t(size.width()));
    // Plane 1 holds the interleaved colour pairs at half height; 128 is neutral colour, so the
    // frame shows the same grey picture.
    std::memset(frame.bits(1), 128, size_t(frame.bytesPerLine(1) * size.height() / 2));
    // Unmapped before returning, so the decoder can map the frame again to read it.
    frame.unmap();
    return frame;
}

/** A camera page as the navigator shows it, over the scripted camera. */
struct CameraPage {
    TestApp &app;
    ScannerCameraScreenState state;
    // The task of the push, resolving when the camera page pops with its result; optional so a
    // test can move it out to await it.
    std::optional<QCoro::Task<QVariant>> result;

    explicit CameraPage(TestApp &app)
        : app(app)
    {
        // The order page goes under the camera page first, so the camera page has a page to pop
        // back to.
        app.navigator().replaceAll(QStringLiteral("OrderScanScreen"));
        result.emplace(app.navigator().push(QStringLiteral("ScannerCameraScreen")));
        app.navigator().showState(&state);
        // Attached last, after the page is shown; the tests then wait for hasController before
        // driving the scripted camera.
        state.attach(&app.context());
    }
};

} // namespace

class CameraScannerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decodesGeneratedCodes_data();
    void decodesGeneratedCodes();
    void blankImageHasNoCode();

    void detections_data();
    void detections();
    void backBeforeADetectionGivesNothing();
    void switchedFacingIsStoredForTheNextOpening();
    void errorTexts_data();
    void errorTexts();
    void pageLoadsAndShowsScanningThenAnError();
    void pageWithoutACameraSaysNotSupported();
};

void CameraScannerTest::decodesGeneratedCodes_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("distortion");
    QTest::addColumn<QString>("formatName");

    const int ean = int(ZXing::BarcodeFormat::EAN13);
    const int code128 = int(ZXing::BarcodeFormat::Code128);
    const int qr = int(ZXing::BarcodeFormat::QRCode);
    // An empty distortion is the code upright and sharp, straight from render().
    QTest::newRow("EAN-13") << ean << "8850999320014" << "" << "EAN-13";
    QTest::newRow("Code 128") << code128 << "TH-00042/B" << "" << "Code128";
    QTest::newRow("QR with a URL") << qr << "https://example.test/item?code=A-1001&wh=01" << "" << "QRCode";
    QTest::newRow("QR with Thai text") << qr << QStringLiteral("สินค้า 42") << "" << "QRCode";
    QTest::newRow("EAN-13 upright on its side") << ean << "8850999320014" << "turn90" << "EAN-13";
    QTest::newRow("QR turned 30 degrees") << qr << "https://example.test/p/7" << "turn30" << "QRCode";
    QTest::newRow("Code 128 out of focus") << code128 << "TH-00042/B" << "blur" << "Code128";
    QTest::newRow("QR out of focus") << qr << "https://example.test/p/7" << "blur" << "QRCode";
    QTest::newRow("EAN-13 in an NV12 camera frame") << ean << "8850999320014" << "nv12" << "EAN-13";
    QTest::newRow("QR in an NV12 camera frame") << qr << "https://example.test/p/7" << "nv12" << "QRCode";
}

void CameraScannerTest::decodesGeneratedCodes()
{
    QFETCH(int, format);
    QFETCH(QString, text);
    QFETCH(QString, distortion);
    QFETCH(QString, formatName);

    const auto f = ZXing::BarcodeFormat(format);
    // Modules 6 pixels wide; the 160 only matters for the linear codes.
    QImage image = render(f, text, 6, 160);
    if (distortion == u"turn90")
        image = turned(image, 90);
    else if (distortion == u"turn30")
        image = turned(image, 30);
    else if (distortion == u"blur")
        image = blurred(image, 3);

    // The nv12 rows go through the video-frame overload of decodeBarcodes, the others through the
    // image overload.
    const QList<ScannedBarcode> found
        = distortion == u"nv12" ? decodeBarcodes(asNv12Frame(image)) : decodeBarcodes(image);
    QCOMPARE(found.size(), 1);
    // The raw value has to be the very text encoded, Thai included, and the format the decoder's
    // name for it.
    QCOMPARE(found.first().rawValue, std::optional<QString>(text));
    QCOMPARE(found.first().format, formatName);
}

void CameraScannerTest::blankImageHasNoCode()
{
    QImage blank(320, 240, QImage::Format_RGB32);
    blank.fill(Qt::white);
    QVERIFY(decodeBarcodes(blank).isEmpty());
    // A null image gives an empty list as well as a plain white one does.
    QVERIFY(decodeBarcodes(QImage()).isEmpty());
}

void CameraScannerTest::detections_data()
{
    // Each detection is "raw|display"; "-" stands for a missing value, "[]" for no barcode.
    QTest::addColumn<QStringList>("detections");
    QTest::addColumn<QString>("result"); // "<still open>" when the page stays

    QTest::newRow("raw value wins over the display value") << QStringList{"885099|8850-99"} << "885099";
    QTest::newRow("display value when there is no raw value") << QStringList{"-|A-1001"} << "A-1001";
    // A detection with no values and one with no barcode at all both leave scanning on, so the
    // third detection is the one returned.
    QTest::newRow("no values: ignored, scanning goes on") << QStringList{"-|-", "[]", "X9|X9"} << "X9";
    QTest::newRow("an empty value is ignored") << QStringList{"|-"} << "<still open>";
    // The second detection comes after the first has closed the page; the checks below prove it
    // neither replaces the result nor stops the camera again.
    QTest::newRow("two in quick succession: the first, once") << QStringList{"FIRST|FIRST", "SECOND|SECOND"}
                                                              << "FIRST";
}

void CameraScannerTest::detections()
{
    QFETCH(QStringList, detections);
    QFETCH(QString, result);

    TestApp app;
    auto camera = std::make_shared<ScriptedCameraScanner>();
    app.registry().registerService(QStringLiteral("camera_scanner"), camera);
    CameraPage page(app);
    QTRY_VERIFY(page.state.hasController());
    ScriptedCameraController *controller = camera->last;
    QVERIFY(controller->running);

    // Only "-" becomes a missing value; an empty section stays a present but empty value, which
    // the row of an empty value relies on.
    const auto value = [](const QString &v) { return v == u"-" ? std::nullopt : std::optional<QString>(v); };
    for (const QString &d : detections) {
        if (d == u"[]")
            controller->detectNothing();
        else
            controller->detect(value(d.section(u'|', 0, 0)), value(d.section(u'|', 1, 1)));
    }

    if (result == u"<still open>") {
        // The page is given 50 ms to react, then must still be waiting with the camera running and
        // the aiming prompt shown.
        TestApp::settle(50);
        QVERIFY(!page.result->isReady());
        QCOMPARE(controller->stopCalls, 0);
        QCOMPARE(page.state.bandText(), QStringLiteral("เล็งกล้องไปที่บาร์โค้ด/QR"));
        return;
    }
    QTRY_VERIFY(page.result->isReady());
    QCOMPARE(TestApp::await(std::move(*page.result)).toString(), result);
    // Exactly one stop and one pop, however many detections came.
    QCOMPARE(controller->stopCalls, 1);
    QVERIFY(!controller->running);
    int pops = 0;
    for (const auto &call : app.navigator().calls)
        pops += call.kind == u"pop";
    QCOMPARE(pops, 1);
}

void CameraScannerTest::backBeforeADetectionGivesNothing()
{
    TestApp app;
    auto camera = std::make_shared<ScriptedCameraScanner>();
    app.registry().registerService(QStringLiteral("camera_scanner"), camera);
    CameraPage page(app);
    QTRY_VERIFY(page.state.hasController());
    // Going back before any detection resolves the push with an invalid QVariant rather than a
    // code.
    page.state.goBack();
    QTRY_VERIFY(page.result->isReady());
    QVERIFY(!TestApp::await(std::move(*page.result)).isValid());
}

void CameraScannerTest::switchedFacingIsStoredForTheNextOpening()
{
    TestApp app;
    auto camera = std::make_shared<ScriptedCameraScanner>();
    app.registry().registerService(QStringLiteral("camera_scanner"), camera);
    {
        CameraPage page(app);
        QTRY_VERIFY(page.state.hasController());
        // With nothing stored yet, the camera opens facing back.
        QCOMPARE(camera->createdWith.last(), CameraFacing::Back);
        page.state.switchCamera();
        // The switch stores "front" under facingKey, and the second opening below reads it and
        // creates the camera facing front.
        QTRY_COMPARE(app.stored(ScannerCameraScreenState::facingKey).toString(), QStringLiteral("front"));
        page.state.goBack();
    }
    {
        CameraPage page(app);
        QTRY_VERIFY(page.state.hasController());
        QCOMPARE(camera->createdWith.last(), CameraFacing::Front);
        page.state.switchCamera();
        QTRY_COMPARE(app.stored(ScannerCameraScreenState::facingKey).toString(), QStringLiteral("back"));
    }
}

void CameraScannerTest::errorTexts_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");
    using Kind = CameraScannerError::Kind;
    QTest::newRow("permission denied") << int(Kind::PermissionDenied) << "denied"
                                       << QStringLiteral("ไม่ได้รับอนุญาตให้ใช้กล้อง\nกรุณาอนุญาตการใช้กล้องในเบราว์เซอร์/แอป แล้วลองใหม่");
    QTest::newRow("not supported") << int(Kind::Unsupported) << ""
                                   << QStringLiteral("อุปกรณ์/เบราว์เซอร์นี้ไม่รองรับการสแกน\n(บนเว็บต้องเปิดผ่าน HTTPS หรือ localhost เท่านั้น)");
    // The other kinds show their enum name and, after a newline, the message; without a message
    // the text ends in that newline.
    QTest::newRow("other, with a message") << int(Kind::GenericError) << "device busy"
                                           << QStringLiteral("เปิดกล้องไม่สำเร็จ: genericError\ndevice busy");
    QTest::newRow("other, without a message") << int(Kind::ControllerUninitialized) << ""
                                              << QStringLiteral("เปิดกล้องไม่สำเร็จ: controllerUninitialized\n");
}

void CameraScannerTest::errorTexts()
{
    QFETCH(int, kind);
    QFETCH(QString, message);
    QFETCH(QString, text);
    QCOMPARE(ScannerCameraScreenState::errorTextOf({CameraScannerError::Kind(kind), message}), text);
}

void CameraScannerTest::pageLoadsAndShowsScanningThenAnError()
{
    TestApp app;
    auto camera = std::make_shared<ScriptedCameraScanner>();
    app.registry().registerService(QStringLiteral("camera_scanner"), camera);
    // The guard collects the warnings raised while the QML page loads and runs; none may appear by
    // the end.
    WarningGuard guard;
    QmlHost host(app.context());
    QQuickItem *page = host.load(QStringLiteral("ScannerCameraScreen"));
    QVERIFY2(page, qPrintable(host.errors().join(u'\n')));
    QTRY_VERIFY(host.find("scanView")->isVisible());
    QVERIFY(host.find("torchButton")->isVisible());
    // The page handed the controller a video sink to show the camera picture.
    QVERIFY(camera->last->sinkSet);
    QCOMPARE(host.find("bandText")->property("text").toString(), QStringLiteral("เล็งกล้องไปที่บาร์โค้ด/QR"));

    // A permission failure from the camera switches the page from its scan view to its error view.
    camera->last->fail({CameraScannerError::Kind::PermissionDenied, {}});
    QTRY_VERIFY(host.find("errorView")->isVisible());
    QVERIFY(!host.find("scanView")->isVisible());
    QVERIFY(host.find("errorText")->property("text").toString().startsWith(QStringLiteral("ไม่ได้รับอนุญาต")));
    QVERIFY2(guard.warnings().isEmpty(), qPrintable(guard.warnings().join(u'\n')));
}

void CameraScannerTest::pageWithoutACameraSaysNotSupported()
{
    // Only a machine with no camera can show the not-supported text, so the test is skipped
    // anywhere else.
    if (!QMediaDevices::videoInputs().isEmpty())
        QSKIP("this machine has a camera");
    TestApp app;
    // The real Qt camera service this time, not the scripted one, so the page meets the machine's
    // real lack of a camera.
    app.registry().registerService(QStringLiteral("camera_scanner"), std::make_shared<QtCameraScanner>());
    QmlHost host(app.context());
    QVERIFY(host.load(QStringLiteral("ScannerCameraScreen")));
    QTRY_VERIFY(host.find("errorView")->isVisible());
    QCOMPARE(host.find("errorText")->property("text").toString(),
             ScannerCameraScreenState::errorTextOf({CameraScannerError::Kind::Unsupported, {}}));
    // The spinner is hidden once the error is shown, so the page is not left looking busy.
    QVERIFY(!host.find("spinner")->isVisible());

    // A screenshot is saved only when QUELMAR_SCREENSHOT_DIR is set; the directory is created
    // first.
    const QString dir = qEnvironmentVariable("QUELMAR_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        QDir().mkpath(dir);
        QVERIFY(host.grab().save(QDir(dir).filePath(QStringLiteral("ScannerCameraScreen-unsupported.png"))));
    }
}

QTEST_MAIN(CameraScannerTest)
#include "tst_camera_scanner.moc"
