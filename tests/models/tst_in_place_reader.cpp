// The in-place reader gives what decoding and then reading gives: the same records, the same
// envelope, the same error for a value of the wrong type, and a failure for a text that does not
// decode; for the PC program's envelope with its rows and for the cloud's.
#include "models/api_result_model.h"
#include "models/api_stock_balance_model.h"
#include "models/json_rows.h"
#include "models/row_windows.h"
#include "models/wifi/wifi_inventory_model.h"
#include "network/wifi/wifi_result_model.h"

#include <QtTest>

#include <optional>
#include <string>

using namespace quelmar;

namespace {

/** How a read ends: the error's text, "not JSON" for a text that does not decode, or nothing. */
template<class Read>
std::optional<QString> outcomeOf(Read read)
{
    // Runs the read and turns how it ends into a value that can be compared. Any other exception
    // escapes to Qt Test and fails the test. JsonTextError is caught first, so a text failure
    // reports as "not JSON" even if that type is also a JsonReadError.
    try {
        read();
    } catch (const JsonTextError &) {
        return QStringLiteral("not JSON");
    } catch (const JsonReadError &e) {
        return e.message();
    }
    return std::nullopt;
}

// Takes the body by value and reserves 64 spare bytes past its end, so the readers run on a buffer
// whose capacity exceeds its size. The bytes themselves are unchanged.
QByteArray padded(QByteArray body)
{
    body.reserve(body.size() + 64); // as the HTTP client hands bodies over
    return body;
}

} // namespace

// Checks the in-place readers against parseJson followed by fromJson on the same bytes, for both
// envelopes. Every test function runs once per global row below, so each case is also read in
// windows.
class InPlaceReaderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every case read as one text, and with the rows of the list in windows of one row and of a
    // few rows (large answers are read that way).
    void initTestCase_data()
    {
        // Each value reaches init() through QFETCH_GLOBAL before every test function; -1 means no
        // windowing.
        QTest::addColumn<int>("windowBytes"); // none: the text read whole
        QTest::newRow("whole") << -1;
        QTest::newRow("windows of one row") << 1;
        QTest::newRow("windows of 40 bytes") << 40;
    }

    void init()
    {
        QFETCH_GLOBAL(int, windowBytes);
        // Sets the shared rowWindowing() before each test: a default RowWindowing for a whole
        // read, otherwise one holding this row's byte count. For example, 40 gives RowWindowing{0,
        // 40}.
        rowWindowing() = windowBytes < 0 ? RowWindowing{} : RowWindowing{0, std::size_t(windowBytes)};
    }

    // Puts the shared setting back to whole reading after each test, so it does not carry into
    // other tests run in this process.
    void cleanup() { rowWindowing() = RowWindowing{}; }

    void sameAsDecoding_data()
    {
        // Spliced verbatim as the value of "data", so a malformed row text makes the whole body
        // malformed.
        QTest::addColumn<QByteArray>("rows");     // the rows of "data", as a JSON text
        // The outcome expected from both readers, in the form outcomeOf gives it: an error
        // message, "not JSON", or empty for success.
        QTest::addColumn<QString>("error");       // the error both give, empty for none

        // Rows with an empty error succeed both ways, and their rows must then compare equal. So
        // fractional and exponent numbers must land on the same whole value in both readers.
        QTest::newRow("whole number from a real") << R"([{"InventId":12.9,"OnhandQty":5}])"_qba << QString();
        QTest::newRow("whole number from an exponent") << R"([{"InventId":1e2}])"_qba << QString();
        QTest::newRow("negative real cut toward zero") << R"([{"InventId":-7.9}])"_qba << QString();
        QTest::newRow("missing numbers and nulls") << R"([{"ItemCode":null,"OnhandQty":null},{}])"_qba << QString();
        // 9223372036854775807 is the largest qint64 and is still accepted. One more than that, a
        // 30-digit number and 1e19 each report the key as out of range.
        QTest::newRow("largest whole number") << R"([{"InventId":9223372036854775807}])"_qba << QString();
        QTest::newRow("whole number too large") << R"([{"InventId":9223372036854775808}])"_qba
                                                << QStringLiteral("\"InventId\" is out of range");
        QTest::newRow("whole number beyond 64 bits") << R"([{"InventId":123456789012345678901234567890}])"_qba
                                                     << QStringLiteral("\"InventId\" is out of range");
        QTest::newRow("real beyond 64-bit whole numbers") << R"([{"InventId":1e19}])"_qba
                                                          << QStringLiteral("\"InventId\" is out of range");
        QTest::newRow("text for a real") << R"([{"OnhandQty":"5"}])"_qba
                                         << QStringLiteral("\"OnhandQty\" must be a number, not string");
        QTest::newRow("number for a text") << R"([{"ItemCode":885}])"_qba
                                           << QStringLiteral("\"ItemCode\" must be a text, not number");
        QTest::newRow("text for a flag") << R"([{"IsActive":"true"}])"_qba
                                         << QStringLiteral("\"IsActive\" must be true or false, not string");
        QTest::newRow("list for a text") << R"([{"ItemCode":["x",[1,{}]]}])"_qba
                                         << QStringLiteral("\"ItemCode\" must be a text, not array");
        // OnhandQty comes first in the text, yet the message names InventId: the error follows the
        // field table's order, not the order of keys in the row.
        QTest::newRow("two wrong values: the first in table order") << R"([{"OnhandQty":"a","InventId":"b"}])"_qba
                                                                    << QStringLiteral("\"InventId\" must be a number, not string");
        // The second row's boolean fails first. The third row's number would fail too, but only
        // the earliest failure is reported.
        QTest::newRow("a later row fails") << R"([{"ItemCode":"A"},{"ItemCode":false},{"ItemCode":1}])"_qba
                                           << QStringLiteral("\"ItemCode\" must be a text, not boolean");
        // No error is expected, so the first value, a number, must not be type-checked once the
        // later text replaces it.
        QTest::newRow("a repeated key: the later value") << R"([{"ItemCode":1,"ItemCode":"x"}])"_qba << QString();
        QTest::newRow("escapes in texts and keys") << QByteArray("[{\"Item\\u0043ode\":\"\\u0e01\\n\\\"\\\\\",\"ItemDescription1\":\"\\ud83d\\ude00\"}]")
                                                   << QString();
        // The same texts appear in several rows, and the third row has no WhouseName; the rows
        // must still equal the decoded ones.
        QTest::newRow("Thai texts repeating from row to row")
            << R"([{"UnitName":"ชิ้น","WhouseName":"คลังหน้าร้าน"},{"UnitName":"ชิ้น","WhouseName":"คลังหลังร้าน"},{"UnitName":"ชิ้น"}])"_qba
            << QString();
        // Unknown keys are skipped whatever their nesting, including nested objects, lists and
        // null.
        QTest::newRow("unknown keys of any shape") << R"([{"Extra":{"a":[1,2,{"b":null}]},"ItemCode":"A"}])"_qba << QString();
        // A skipped value is still checked: the stray comma inside Extra fails the whole text.
        QTest::newRow("malformed inside an unknown key") << R"([{"Extra":[1,,2],"ItemCode":"A"}])"_qba << QStringLiteral("not JSON");
        // The first row's type error comes before the bad atom, yet the outcome is "not JSON". A
        // text failure anywhere outranks a type error, so a reader cannot stop at the first wrong
        // type.
        QTest::newRow("malformed after a wrong type") << R"([{"ItemCode":1},{"ItemCode":tru}])"_qba << QStringLiteral("not JSON");
        QTest::newRow("unescaped control character") << QByteArray("[{\"ItemCode\":\"a\x01\"}]") << QStringLiteral("not JSON");
        QTest::newRow("invalid UTF-8") << QByteArray("[{\"ItemCode\":\"\xff\"}]") << QStringLiteral("not JSON");
        // From here on, separators in the wrong place, trailing commas and mismatched brackets
        // must each fail as text, at list, row, field and unknown-key level.
        QTest::newRow("colon between texts of a list") << R"(["Status":"x"}])"_qba << QStringLiteral("not JSON");
        QTest::newRow("colon between rows") << R"([{"ItemCode":"A"}:{"ItemCode":"B"}])"_qba << QStringLiteral("not JSON");
        QTest::newRow("colon between rows after a wrong type") << R"([{"ItemCode":1}:{"ItemCode":"B"}])"_qba << QStringLiteral("not JSON");
        QTest::newRow("colon between numbers of a list") << R"([{"Extra":[1,2:3],"ItemCode":"A"}])"_qba << QStringLiteral("not JSON");
        QTest::newRow("no comma between numbers of a list") << R"([{"Extra":[1 2],"ItemCode":"A"}])"_qba << QStringLiteral("not JSON");
        QTest::newRow("colon between fields") << R"([{"ItemCode":"A":"OnhandQty":5}])"_qba << QStringLiteral("not JSON");
        QTest::newRow("no comma between fields") << R"([{"OnhandQty":5 "ItemCode":"A"}])"_qba << QStringLiteral("not JSON");
        QTest::newRow("semicolon between fields of an unknown key") << R"([{"Extra":{"a":1;"b":2},"ItemCode":"A"}])"_qba << QStringLiteral("not JSON");
        QTest::newRow("no colon after a key") << R"([{"ItemCode" "A"}])"_qba << QStringLiteral("not JSON");
        QTest::newRow("no colon in an unknown key") << R"([{"Extra":{"a" 1},"ItemCode":"A"}])"_qba << QStringLiteral("not JSON");
        QTest::newRow("comma after the last row") << R"([{"ItemCode":"A"},])"_qba << QStringLiteral("not JSON");
        QTest::newRow("comma after the last field") << R"([{"ItemCode":"A",}])"_qba << QStringLiteral("not JSON");
        QTest::newRow("comma after the last number of an unknown key") << R"([{"Extra":[1,2,],"ItemCode":"A"}])"_qba << QStringLiteral("not JSON");
        QTest::newRow("list closed by a brace") << R"([{"ItemCode":"A"}})"_qba << QStringLiteral("not JSON");
        QTest::newRow("row closed by a bracket") << R"([{"ItemCode":"A"]])"_qba << QStringLiteral("not JSON");
    }

    // The wifi envelope is read both ways and the outcomes are compared. Only when both succeed
    // are the rows compared and the cloud envelope read, since the cloud reads are not wrapped in
    // outcomeOf.
    void sameAsDecoding()
    {
        QFETCH(QByteArray, rows);
        QFETCH(QString, error);

        // The PC program's envelope: its rows as stock rows.
        const QByteArray wifiBody = padded(R"({"result_code":"100","message":"","data":)" + rows + "}");
        std::vector<WifiInventoryModel> decoded;
        // Decoding path: parse the whole text, build the envelope, then turn its data list into
        // rows.
        const auto wifiDecoded = outcomeOf([&] {
            decoded = WifiInventoryModel::fromJsonList(WifiResultModel::fromJson(parseJson(wifiBody)).dataList());
        });
        RecordSink<WifiInventoryModel> wifiRows;
        // In-place path: fromAnswer hands rows to the sink. Calling rethrowFailure inside the same
        // lambda makes a failure held by the sink part of this outcome.
        const auto wifiInPlace = outcomeOf([&] {
            (void)WifiResultModel::fromAnswer(wifiBody, &wifiRows);
            wifiRows.rethrowFailure();
        });
        // value_or maps success to an empty text, so it matches an empty error column.
        QCOMPARE(wifiDecoded.value_or(QString()), error);
        // Both nullopt, or both the same message.
        QCOMPARE(wifiInPlace, wifiDecoded);
        if (!error.isEmpty())
            return;
        QVERIFY(wifiRows.rows == decoded);

        // The cloud's envelope: its rows as balance rows.
        const QByteArray cloudBody = padded(R"({"success":true,"message":"","data":)" + rows + "}");
        // These rows already passed on the wifi envelope, so the cloud reads run outside outcomeOf
        // and any exception here fails the test directly.
        std::vector<ApiStockBalanceModel> cloudDecoded = ApiStockBalanceModel::fromJsonList(*ApiResultModel::fromJson(parseJson(cloudBody)).data);
        RecordSink<ApiStockBalanceModel> cloudRows;
        (void)ApiResultModel::fromAnswer(cloudBody, &cloudRows);
        cloudRows.rethrowFailure();
        QVERIFY(cloudRows.rows == cloudDecoded);
    }

    // No expected column: whatever the decoding path gives, success or a message, the in-place
    // path must give the same.
    void envelopesAsDecoded_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("camel case keys") << R"({"resultCode":100,"Message":"ok","Data":[{"ItemCode":"A"}],"pc_version":"2"})"_qba;
        // Null data beside a set Data, both set, set and then null: both readers must settle
        // repeated and alternative keys the same way.
        QTest::newRow("null data falls to Data") << R"({"result_code":"100","data":null,"Data":[{"ItemCode":"A"}]})"_qba;
        QTest::newRow("data and Data both set") << R"({"Data":[{"ItemCode":"B"}],"result_code":"100","data":[{"ItemCode":"A"}]})"_qba;
        QTest::newRow("data set, then null") << R"({"result_code":"100","data":[{"ItemCode":"A"}],"data":null})"_qba;
        QTest::newRow("a repeated code") << R"({"result_code":"200","x":1,"result_code":"100"})"_qba;
        // The envelope is nested one level under another key, with data an object rather than a
        // list. The next row repeats that wrapper key, with a number first.
        QTest::newRow("wrapped once") << R"({"response":{"result_code":"100","data":{"ItemCode":"A"}}})"_qba;
        QTest::newRow("wrapper repeated") << R"({"w":1,"w":{"result_code":"100","data":[{"ItemCode":"A"}]}})"_qba;
        QTest::newRow("one key holding a list") << R"({"data":[{"ItemCode":"A"}]})"_qba;
        QTest::newRow("a list") << R"([{"ItemCode":"A"}])"_qba;
        QTest::newRow("a text") << R"("100")"_qba;
        QTest::newRow("byte order mark") << "\xEF\xBB\xBF{\"result_code\":\"100\"}"_qba;
        // Trailing content after a complete value, from a second object down to letters glued to a
        // literal, set against literals followed only by blanks.
        QTest::newRow("text after the answer") << R"({"result_code":"100"} {"x":1})"_qba;
        QTest::newRow("text after a text") << QByteArray("\":[{\" x\":1}]");
        QTest::newRow("text after a number") << R"(12 x)"_qba;
        QTest::newRow("letters after false") << R"(falsee)"_qba;
        QTest::newRow("false and blanks") << "false \n"_qba;
        QTest::newRow("true and blanks") << "true \n"_qba;
        QTest::newRow("null and a blank") << "null "_qba;
        QTest::newRow("letters after null") << "nullx"_qba;
        // Explicit lengths keep the zero byte and every byte after it. 26 counts the 21-byte
        // object, the zero byte and the four bytes of junk.
        QTest::newRow("a zero byte ends the answer") << QByteArray("{\"result_code\":\"100\"}\0junk", 26);
        QTest::newRow("a zero byte inside a text") << QByteArray("{\"result_code\":\"1\0\"}", 20);
        // Cloud envelopes with success missing or given as a text, data elements that are not
        // objects, or data that is an object.
        QTest::newRow("no success") << R"({"message":"x","data":[]})"_qba;
        QTest::newRow("success of the wrong type") << R"({"success":"yes","message":"x"})"_qba;
        QTest::newRow("cloud list element not an object") << R"({"success":true,"message":"","data":[{"ItemCode":"A"},5]})"_qba;
        QTest::newRow("cloud data an object") << R"({"success":true,"message":"","data":{"ItemCode":"A"}})"_qba;
        // Separator errors at every level of both envelopes, including inside a wrapper and inside
        // unknown fields.
        QTest::newRow("colon between texts of the data") << R"({"result_code":"100","data":["Status":"x"}]})"_qba;
        QTest::newRow("colon between fields of the answer") << R"({"result_code":"100":"data":[]})"_qba;
        QTest::newRow("no comma between fields of the answer") << R"({"result_code":"100" "data":[]})"_qba;
        QTest::newRow("no colon after a key of the answer") << R"({"result_code" "100"})"_qba;
        QTest::newRow("comma after the last field of the answer") << R"({"result_code":"100",})"_qba;
        QTest::newRow("comma after the last field of a wrapped answer") << R"({"response":{"result_code":"100",}})"_qba;
        QTest::newRow("colon inside a wrapped answer") << R"({"response":{"result_code":"100":"data":[]}})"_qba;
        QTest::newRow("colon between rows of a list answer") << R"([{"ItemCode":"A"}:{"ItemCode":"B"}])"_qba;
        QTest::newRow("comma after the last row of a list answer") << R"([{"ItemCode":"A"},])"_qba;
        QTest::newRow("colon between numbers of the data") << R"({"result_code":"100","data":[1,2:3]})"_qba;
        QTest::newRow("comma after the last number of the data") << R"({"result_code":"100","data":[1,2,]})"_qba;
        QTest::newRow("colon inside an unknown field") << R"({"result_code":"100","x":{"a":1:2}})"_qba;
        QTest::newRow("colon between texts of an unknown field") << R"({"result_code":"100","x":["a":"b"}]})"_qba;
        QTest::newRow("cloud colon between texts of the data") << R"({"success":true,"message":"","data":["a":"b"}]})"_qba;
        QTest::newRow("cloud colon between rows") << R"({"success":true,"message":"","data":[{"ItemCode":"A"}:{}]})"_qba;
        QTest::newRow("cloud colon between fields") << R"({"success":true:"message":""})"_qba;
        QTest::newRow("cloud comma after the last row") << R"({"success":true,"message":"","data":[{"ItemCode":"A"},]})"_qba;
        QTest::newRow("cloud no colon in a row") << R"({"success":true,"message":"","data":[{"ItemCode" "A"}]})"_qba;
        // What shapes a list read in windows: brackets, quotes and commas in texts, escapes.
        QTest::newRow("brackets and commas in texts") << "{\"result_code\":\"100\",\"success\":true,\"message\":\"],[\",\"data\":[{\"ItemCode\":\"a],{\\\"b\"},{\"ItemCode\":\"\\\\\"},{\"ItemCode\":\"x,y\"}]}"_qba;
        // The escaped quote leaves the comma inside the text, so splitting rows at that comma
        // would cut a row in half.
        QTest::newRow("escaped quote before a comma") << "{\"success\":true,\"message\":\"\",\"data\":[{\"ItemCode\":\"\\\",\"},{\"ItemCode\":\"B\"}]}"_qba;
        QTest::newRow("nested lists in rows") << "{\"success\":true,\"message\":\"\",\"data\":[{\"x\":[1,[2,3]],\"ItemCode\":\"A\"},{\"y\":{\"z\":[4]}}],\"n\":[5,6]}"_qba;
        // An empty list with a blank inside it, then blanks around the list and around its rows.
        QTest::newRow("empty list") << "{\"success\":true,\"message\":\"\",\"data\":[ ]}"_qba;
        QTest::newRow("blanks around the list") << "{\"success\":true ,\"message\":\"\", \"data\" :\n [ {\"ItemCode\":\"A\"} , {} ] }"_qba;
        // Malformed row lists: a doubled or leading comma, a wrong closing bracket, a list or text
        // never closed, bad UTF-8, and a bad atom inside a row.
        QTest::newRow("two commas between rows") << "{\"success\":true,\"message\":\"\",\"data\":[{\"ItemCode\":\"A\"},,{\"ItemCode\":\"B\"}]}"_qba;
        QTest::newRow("a comma before the first row") << "{\"success\":true,\"message\":\"\",\"data\":[,{\"ItemCode\":\"A\"}]}"_qba;
        QTest::newRow("a row closed by the wrong bracket") << "{\"success\":true,\"message\":\"\",\"data\":[{\"ItemCode\":\"A\"],{}]}"_qba;
        QTest::newRow("a list closed by the wrong bracket") << "{\"success\":true,\"message\":\"\",\"data\":[{\"ItemCode\":\"A\"}}}"_qba;
        QTest::newRow("an unclosed list") << "{\"success\":true,\"message\":\"\",\"data\":[{\"ItemCode\":\"A\"}"_qba;
        QTest::newRow("an unclosed text in a row") << "{\"success\":true,\"message\":\"\",\"data\":[{\"ItemCode\":\"A}]}"_qba;
        QTest::newRow("bad UTF-8 in a row") << "{\"success\":true,\"message\":\"\",\"data\":[{\"ItemCode\":\"\xC3\x28\"}]}"_qba;
        QTest::newRow("a bad atom in a row") << "{\"success\":true,\"message\":\"\",\"data\":[{\"ItemCode\":\"A\",\"x\":tru}]}"_qba;
        // Two data lists, and a key spelled with an escape: both readers must pick the same list
        // and match the escaped key alike.
        QTest::newRow("a list of data twice") << "{\"success\":true,\"message\":\"\",\"data\":[{\"ItemCode\":\"A\"}],\"data\":[{\"ItemCode\":\"B\"}]}"_qba;
        QTest::newRow("data key written with an escape") << "{\"success\":true,\"message\":\"\",\"d\\u0061ta\":[{\"ItemCode\":\"A\"}]}"_qba;
        QTest::newRow("text after the list") << "{\"success\":true,\"message\":\"\",\"data\":[{\"ItemCode\":\"A\"}]} x"_qba;
        // A type error in the first row, first alone and then ahead of a text failure in the
        // second row.
        QTest::newRow("a wrong field type in the first row") << "{\"success\":true,\"message\":\"\",\"data\":[{\"ItemCode\":5},{\"ItemCode\":\"B\"}]}"_qba;
        QTest::newRow("a wrong type, then bad text") << "{\"success\":true,\"message\":\"\",\"data\":[{\"ItemCode\":5},{\"ItemCode\":\"B}]}"_qba;
        QTest::newRow("data the only key") << "{\"data\":[{\"ItemCode\":\"A\"},{\"ItemCode\":\"B\"}]}"_qba;
        // A failed result code and success false still carry rows, which must match as rows when
        // both reads succeed.
        QTest::newRow("failed code with rows") << "{\"result_code\":\"200\",\"success\":false,\"message\":\"x\",\"data\":[{\"ItemCode\":\"A\"},{\"ItemCode\":\"B\"}]}"_qba;
        // Zero bytes after, before and inside the list, and inside a row's text. Here 60 counts
        // the 55-byte answer, the zero byte and the junk.
        QTest::newRow("a zero byte after the list") << QByteArray("{\"success\":true,\"message\":\"\",\"data\":[{\"ItemCode\":\"A\"}]}\0junk", 60);
        QTest::newRow("a zero byte before the list") << QByteArray("{\"success\":true,\"message\":\"\"}\0{\"data\":[{\"ItemCode\":\"A\"}]}", 57);
        QTest::newRow("a zero byte in a row") << QByteArray("{\"success\":true,\"message\":\"\",\"data\":[{\"ItemCode\":\"A\"},{}\0]}", 59);
        QTest::newRow("a zero byte in a text of a row") << QByteArray("{\"success\":true,\"message\":\"\",\"data\":[{\"ItemCode\":\"A\0\"},{}]}", 59);
        // 300 nested brackets inside a row: both readers must agree on the outcome for nesting
        // this deep.
        QTest::newRow("rows deeper than allowed") << "{\"success\":true,\"message\":\"\",\"data\":[{\"x\":" + QByteArray(300, '[') + QByteArray(300, ']') + "}]}";
    }

    // Reads each body three ways: decoded, in place with a sink, and in place without one. The
    // sinkless read's own outcome is ignored, but when decoding succeeds its data and raw must
    // match the decoded ones.
    void envelopesAsDecoded()
    {
        QFETCH(QByteArray, body);
        body = padded(body);

        WifiResultModel decoded;
        std::vector<WifiInventoryModel> decodedRows;
        const auto wifi = outcomeOf([&] {
            decoded = WifiResultModel::fromJson(parseJson(body));
            decodedRows = WifiInventoryModel::fromJsonList(decoded.dataList());
        });
        WifiResultModel inPlace;
        RecordSink<WifiInventoryModel> rows;
        QCOMPARE(outcomeOf([&] {
                     inPlace = WifiResultModel::fromAnswer(body, &rows);
                     rows.rethrowFailure();
                 }),
                 wifi);
        WifiResultModel whole;
        (void)outcomeOf([&] { whole = WifiResultModel::fromAnswer(body); });
        // wifi is nullopt only when decoding succeeded, and the outcomes are already equal, so the
        // in-place read succeeded too.
        if (!wifi) {
            QCOMPARE(inPlace.resultCode, decoded.resultCode);
            QCOMPARE(inPlace.message, decoded.message);
            QVERIFY(inPlace.raw == decoded.raw);
            QVERIFY(rows.rows == decodedRows);
            QVERIFY(whole.data == decoded.data);
            QVERIFY(whole.raw == decoded.raw);
        }

        ApiResultModel cloudDecoded;
        std::vector<ApiStockBalanceModel> cloudDecodedRows;
        const auto cloud = outcomeOf([&] {
            cloudDecoded = ApiResultModel::fromJson(parseJson(body));
            // The decoded data is optional; rows are built only when it is present, and the row
            // list stays empty otherwise.
            if (cloudDecoded.data)
                cloudDecodedRows = ApiStockBalanceModel::fromJsonList(*cloudDecoded.data);
        });
        RecordSink<ApiStockBalanceModel> cloudRows;
        ApiResultModel cloudInPlace;
        QCOMPARE(outcomeOf([&] {
                     cloudInPlace = ApiResultModel::fromAnswer(body, &cloudRows);
                     cloudRows.rethrowFailure();
                 }),
                 cloud);
        // Only after success: fields, rows, and a sinkless read compared whole with ==.
        if (!cloud) {
            QCOMPARE(cloudInPlace.success, cloudDecoded.success);
            QCOMPARE(cloudInPlace.message, cloudDecoded.message);
            QVERIFY(cloudRows.rows == cloudDecodedRows);
            QVERIFY(ApiResultModel::fromAnswer(body) == cloudDecoded);
        }
    }
};

QTEST_GUILESS_MAIN(InPlaceReaderTest)
#include "tst_in_place_reader.moc"
