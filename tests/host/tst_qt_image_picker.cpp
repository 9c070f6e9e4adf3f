// The photo library of the host, through its real file dialog: a camera's 50-megapixel photo is
// read as the first picture of a run, and a file that ends before its picture does is refused.
#include "photo_files.h"
#include "sample_jpeg.h"
#include "test_app.h"

#include "pictures/picture_decode_limit.h"
#include "platform/platform_exception.h"
#include "plugins/qt_image_picker.h"

#include <QImage>
#include <QImageReader>
#include <QtTest>

using namespace quelmar;

namespace {

/** The first @p bytes of @p file, as a copy broken off leaves it. */
QByteArray firstBytes(const QByteArray &file, qsizetype bytes)
{
    return file.left(bytes);
}

QByteArray bmp(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(30, 140, 90));
    return encodedImage(image, "BMP");
}

} // namespace

class QtImagePickerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void libraryPhotosReadWholeOrNotAtAll_data();
    void libraryPhotosReadWholeOrNotAtAll();

private:
    std::unique_ptr<TestApp> m_app;
};

void QtImagePickerTest::initTestCase()
{
    // The run's start-up, as the program makes it: the decode limit is set there, by nothing else.
    m_app = std::make_unique<TestApp>();
    QCOMPARE(QImageReader::allocationLimit(), PictureDecodeLimit::megabytes);
}

void QtImagePickerTest::libraryPhotosReadWholeOrNotAtAll_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("picked"); // empty: refused
    const QByteArray photo = cameraJpeg(QSize(4000, 3000));
    const QByteArray progressive = cameraJpeg(QSize(4000, 3000), true);
    const QByteArray thumbnailed = withThumbnail(photo);
    // The first row is the run's first picture: nothing has read a picture before it.
    QTest::newRow("50 megapixels, the first photo") << cameraJpeg(QSize(8192, 6144)) << "camera.jpg" << QSize(1600, 1200);
    QTest::newRow("a photo") << photo << "photo.jpg" << QSize(1600, 1200);
    QTest::newRow("its first 40 KB") << firstBytes(photo, 40 * 1024) << "photo.jpg" << QSize();
    QTest::newRow("all but its end marker") << firstBytes(photo, photo.size() - 2) << "photo.jpg" << QSize();
    QTest::newRow("progressive") << progressive << "photo.jpg" << QSize(1600, 1200);
    QTest::newRow("progressive, cut in its last scan") << firstBytes(progressive, progressive.size() * 9 / 10)
                                                      << "photo.jpg" << QSize();
    QTest::newRow("with a thumbnail") << thumbnailed << "photo.jpg" << QSize(1600, 1200);
    // The thumbnail's own end marker lies in the part that came: the photo's does not.
    QTest::newRow("with a thumbnail, cut after it") << firstBytes(thumbnailed, thumbnailed.size() / 2) << "photo.jpg"
                                                    << QSize();
    QTest::newRow("a clip after its end (motion photo)") << photo + QByteArray(64 * 1024, '\x42') << "motion.jpg"
                                                         << QSize(1600, 1200);
    const QByteArray bitmap = bmp(QSize(800, 600));
    QTest::newRow("BMP") << bitmap << "scan.bmp" << QSize(800, 600);
    QTest::newRow("BMP short of its last rows") << firstBytes(bitmap, bitmap.size() - 4 * 800 * 3) << "scan.bmp"
                                                << QSize();
    const QByteArray png = encodedImage(QImage::fromData(cameraJpeg(QSize(800, 600))), "PNG");
    QTest::newRow("PNG cut short") << firstBytes(png, png.size() / 2) << "scan.png" << QSize();
    // The file dialog offers WebP: the image formats package reads it, and a cut one is refused too.
    const QByteArray webp = encodedImage(QImage::fromData(cameraJpeg(QSize(2000, 1500))), "WEBP");
    QTest::newRow("WebP") << webp << "shared.webp" << QSize(1600, 1200);
    QTest::newRow("WebP cut short") << firstBytes(webp, webp.size() / 2) << "shared.webp" << QSize();
    QTest::newRow("no picture") << QByteArray("a shopping list, not a picture") << "list.jpg" << QSize();
}

void QtImagePickerTest::libraryPhotosReadWholeOrNotAtAll()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, name);
    QFETCH(QSize, picked);
    ChosenPhotoFile chosen(file, name);
    QtImagePicker picker;
    std::optional<QByteArray> jpeg;
    std::optional<QString> failure;
    try {
        jpeg = TestApp::await(picker.pickImage(ImagePicker::Source::library, 1600, 90));
    } catch (const PlatformException &e) {
        failure = e.code();
    }
    QCOMPARE(chosen.answered(), QStringList{QStringLiteral("QFileDialog")});
    if (picked.isEmpty()) {
        QCOMPARE(failure, std::optional<QString>(QStringLiteral("unreadable")));
        QVERIFY(!jpeg);
        return;
    }
    QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
    QVERIFY(jpeg);
    QCOMPARE(QImage::fromData(*jpeg, "JPEG").size(), picked);
}

QTEST_MAIN(QtImagePickerTest)
#include "tst_qt_image_picker.moc"
