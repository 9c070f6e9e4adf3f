#pragma once

#include <QHttpServer>
#include <QString>

namespace quelmar {

/**
 * @brief Sample item pictures on 127.0.0.1 for the scenes: /picture/<n> gives a drawn
 * picture, anything else 404. Scenes write "%PICTURES%" where its base address goes.
 */
class PictureServer
{
public:
    PictureServer();
    QString baseUrl() const;

private:
    QHttpServer m_server;
    quint16 m_port = 0;
};

} // namespace quelmar
