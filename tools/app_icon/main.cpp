// Writes an .icns icon family (PNG members) rendered from an SVG logo.
#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>

#include <cstdio>

namespace {

// Pairs an icon type tag with the square pixel size rendered for it; main copies exactly four
// bytes of the tag, so every tag must be four characters.
struct Member {
    const char *type;
    int pixels;
};

// The PNG-encoded members macOS reads: 16 to 512 points at 1x and 2x.
constexpr Member members[] = {
    {"icp4", 16}, {"icp5", 32}, {"ic11", 32},  {"ic12", 64},  {"ic07", 128},
    {"ic13", 256}, {"ic08", 256}, {"ic14", 512}, {"ic09", 512}, {"ic10", 1024},
};

// Renders the whole logo scaled into a pixels-by-pixels square over a transparent fill and returns
// it PNG-encoded; the painter is ended before saving, so painting on the image has finished.
QByteArray png(QSvgRenderer &logo, int pixels)
{
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    logo.render(&painter, QRectF(0, 0, pixels, pixels));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Example: 1032 becomes the bytes 00 00 04 08.
QByteArray bigEndian(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: app_icon LOGO.svg OUT.icns\n");
        return 2;
    }
    QSvgRenderer logo(QString::fromLocal8Bit(argv[1]));
    if (!logo.isValid()) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    QByteArray body;
    for (const Member &member : members) {
        const QByteArray data = png(logo, member.pixels);
        // Each member is its tag, then a length that counts the 8 header bytes plus the PNG, then
        // the PNG itself; a 1000-byte PNG gets length 1008.
        body += QByteArray(member.type, 4) + bigEndian(quint32(8 + data.size())) + data;
    }
    QFile out(QString::fromLocal8Bit(argv[2]));
    // The file header's length likewise counts its own 8 bytes, and comparing the written count
    // against the expected size catches short writes.
    if (!out.open(QIODevice::WriteOnly)
        || out.write(QByteArray("icns") + bigEndian(quint32(8 + body.size())) + body) != 8 + body.size()) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
