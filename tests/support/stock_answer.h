#pragma once

#include <QByteArray>

namespace quelmar {

/**
 * @brief A stock list answer of about `bytes` bytes: the PC program's envelope (or, with `cloud`,
 * the cloud API's) around rows of some 640 bytes with Thai texts.
 */
class StockAnswer
{
public:
    StockAnswer(qint64 bytes, bool cloud = false, qint64 pieceBytes = 64 * 1024);

    /** The whole answer. */
    QByteArray whole() const;
    /** The answer in pieces of about pieceBytes, so a peer can make it as it sends: piece i, empty after the last. */
    QByteArray piece(int i) const;

private:
    qint64 m_bytes;
    bool m_cloud;
    int m_rowsPerPiece;
    int m_pieces;
};

} // namespace quelmar
