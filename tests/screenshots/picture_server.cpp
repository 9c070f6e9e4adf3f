/*
 * Serves generated pictures over HTTP on localhost for the screenshot scenes. The constructor
 * routes /picture/<n> to drawnPicture and listens on a port chosen at listen time; baseUrl builds
 * the address from that port. Each picture is a diagonal gradient in one of four tones, chosen by
 * n modulo 4, under a translucent white circle.
 */
#include "picture_server.h"
#include "sample_jpeg.h"

#include <QHttpServerResponse>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

namespace quelmar {

namespace {

QByteArray drawnPicture(int n)
{
    static const QColor tones[] = {QColor(0xC3F832), QColor(0x60A5FA), QColor(0xF59E0B), QColor(0xF472B6)};
    QImage image(480, 360, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 480, 360);
    // The tone repeats every four numbers: picture 5 uses tones[1], the same as picture 1.
    gradient.setColorAt(0, tones[n % 4]);
    gradient.setColorAt(1, tones[n % 4].darker(160));
    painter.fillRect(image.rect(), gradient);
    painter.setBrush(QColor(255, 255, 255, 200));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(240, 180), 90, 90);
    painter.end();
    return encodedImage(image);
}

} // namespace

PictureServer::PictureServer()
{
    m_server.route(QStringLiteral("/picture/<arg>"), [](int n) {
        return QHttpServerResponse(QByteArrayLiteral("image/png"), drawnPicture(n));
    });
    m_port = m_server.listen(QHostAddress::LocalHost);
}

QString PictureServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

} // namespace quelmar
