/*
 * Builds a fake stock list JSON answer piece by piece. Each piece holds a fixed count of generated
 * rows; the first piece also opens the envelope and the last closes the array and object, so
 * joining all pieces gives one document.
 */
#include "stock_answer.h"

#include <string>

namespace quelmar {

namespace {

constexpr qint64 rowBytes = 640; // about, with its comma

std::string row(int i)
{
    const std::string code = "P" + std::to_string(100000 + i);
    return R"({"InventId":)" + std::to_string(i + 1) + R"(,"WhouseCode":"WH01","WhouseName":"คลังหน้าร้าน",)"
           + R"("LocationCode":"A)" + std::to_string(i % 9) + R"(","LocationName":"ชั้นวางสินค้า A)" + std::to_string(i % 9)
           + R"(","OnhandQty":)" + std::to_string(i % 250) + R"(.5,"ItemCode":")" + code
           + R"(","ItemDescription1":"สินค้าตัวอย่าง รหัส )" + code + R"( ขนาดกลาง","ItemDescription2":"885)"
           + std::to_string(1000000000 + i)
           + R"(","UnitCode":"PCS","UnitName":"ชิ้น","ItemGroupCode":"G01","ItemGroupName":"หมวดสินค้าทั่วไป",)"
           + R"("CostUnit":12.25,"PriceUnit":19.0,"MinStock":5.0,"MaxStock":120.0,"IsActive":true,"HasImage":false})";
}

} // namespace

// Rows per piece is pieceBytes over the rough row size, and the piece count is bytes rounded up to
// whole pieces, each at least one; e.g. 200000 bytes at 65536 a piece gives 4 pieces of 102 rows.
StockAnswer::StockAnswer(qint64 bytes, bool cloud, qint64 pieceBytes)
    : m_bytes(bytes)
    , m_cloud(cloud)
    , m_rowsPerPiece(int(std::max<qint64>(1, pieceBytes / rowBytes)))
    , m_pieces(int(std::max<qint64>(1, (bytes + pieceBytes - 1) / pieceBytes)))
{
}

QByteArray StockAnswer::whole() const
{
    QByteArray all;
    all.reserve(m_bytes + 64 * 1024);
    for (int i = 0; i < m_pieces; ++i)
        all += piece(i);
    return all;
}

QByteArray StockAnswer::piece(int i) const
{
    if (i < 0 || i >= m_pieces)
        return {};
    std::string text;
    if (i == 0)
        text = m_cloud ? R"({"success":true,"message":"","data":[)" : R"({"result_code":"100","message":"","data":[)";
    for (int r = i * m_rowsPerPiece; r < (i + 1) * m_rowsPerPiece; ++r) {
        // Row numbers run on across pieces, so every row but the very first is preceded by a
        // comma, even the first row of a later piece.
        if (r > 0)
            text += ',';
        text += row(r);
    }
    if (i == m_pieces - 1)
        text += "]}";
    return QByteArray::fromStdString(text);
}

} // namespace quelmar
