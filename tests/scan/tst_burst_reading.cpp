// How a run of keys reads as a code: the Kedmanee table key by key, checked against the XKB
// "th" layout itself; bursts read by key position, through the table where no position is given,
// switched half-way between layouts, and those the table cannot read as the scanner meant.
#include "core/barcode/burst_keys.h"
#include "core/barcode/kedmanee_layout.h"

#include <QtTest>

#if defined(QUELMAR_HAVE_XKBCOMMON)
#include <xkbcommon/xkbcommon.h>
#endif

#include <array>
#include <memory>

using namespace quelmar;

Q_DECLARE_METATYPE(std::vector<quelmar::BurstKey>)

namespace {

#if defined(QUELMAR_HAVE_XKBCOMMON)

/** A keymap of the evdev rules, for checking the table against what XKB types. */
struct Keymap {
    std::unique_ptr<xkb_context, decltype(&xkb_context_unref)> context{
        xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES), xkb_context_unref};
    std::unique_ptr<xkb_keymap, decltype(&xkb_keymap_unref)> keymap{nullptr, xkb_keymap_unref};
    std::unique_ptr<xkb_state, decltype(&xkb_state_unref)> state{nullptr, xkb_state_unref};

    explicit Keymap(const char *layout)
    {
        const xkb_rule_names names{"evdev", "pc105", layout, "", ""};
        keymap.reset(xkb_keymap_new_from_names(context.get(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS));
        if (keymap)
            state.reset(xkb_state_new(keymap.get()));
    }

    QString typed(xkb_keycode_t code, bool shift) const
    {
        const xkb_mod_mask_t mods = shift ? 1u << xkb_keymap_mod_get_index(keymap.get(), XKB_MOD_NAME_SHIFT) : 0;
        xkb_state_update_mask(state.get(), mods, 0, 0, 0, 0, 0);
        std::array<char, 16> text{};
        xkb_state_key_get_utf8(state.get(), code, text.data(), text.size());
        return QString::fromUtf8(text.data());
    }

    /** The key code and Shift that type @p c, if any key does. */
    std::optional<std::pair<xkb_keycode_t, bool>> keyOf(QChar c) const
    {
        for (xkb_keycode_t code = xkb_keymap_min_keycode(keymap.get()); code <= xkb_keymap_max_keycode(keymap.get());
             ++code) {
            for (const bool shift : {false, true}) {
                if (typed(code, shift) == QString(c))
                    return std::make_pair(code, shift);
            }
        }
        return std::nullopt;
    }
};
#endif

/** Keys that typed @p text one character each, with no position. */
std::vector<BurstKey> typedKeys(const QString &text)
{
    std::vector<BurstKey> keys;
    for (const QChar c : text)
        keys.push_back({QString(c), std::nullopt});
    return keys;
}

} // namespace

class BurstReadingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void kedmaneeKeys_data();
    void kedmaneeKeys();
    void scannerRuns_data();
    void scannerRuns();
    void aPersonsKeysStayAsTyped();
};

void BurstReadingTest::kedmaneeKeys_data()
{
    QTest::addColumn<QChar>("us");
    QTest::addColumn<QChar>("thai");
    const QString &us = KedmaneeLayout::usCharacters();
    const QString &thai = KedmaneeLayout::thaiCharacters();
    QCOMPARE(us.size(), thai.size());
    for (qsizetype i = 0; i < us.size(); ++i)
        QTest::addRow("%s on %s", qPrintable(QString(thai[i])), qPrintable(QString(us[i]))) << us[i] << thai[i];
}

void BurstReadingTest::kedmaneeKeys()
{
    QFETCH(QChar, us);
    QFETCH(QChar, thai);
#if defined(QUELMAR_HAVE_XKBCOMMON)
    // The XKB layout types this character on the US key, Shift as on the US keyboard.
    static const Keymap usKeymap("us");
    static const Keymap thaiKeymap("th");
    QVERIFY2(usKeymap.state && thaiKeymap.state, "no XKB data (xkb-data)");
    const auto key = usKeymap.keyOf(us);
    QVERIFY(key);
    QCOMPARE(thaiKeymap.typed(key->first, key->second), QString(thai));
#endif

    // A scanner's run of that key under Kedmanee, without key positions, reads as the US key.
    const BurstReading read = BurstKeys::readScannerKeys(typedKeys(QStringLiteral("ก%1ก").arg(thai)));
    QCOMPARE(read.code, QStringLiteral("d%1d").arg(us));
    QVERIFY(read.thaiLayout);
    QCOMPARE(KedmaneeLayout::usKeyOf(thai), std::optional<QChar>(us));
}

void BurstReadingTest::scannerRuns_data()
{
    QTest::addColumn<std::vector<BurstKey>>("keys");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("thaiLayout");
    QTest::addColumn<bool>("uncertain");

    // No key positions: the table reads a run holding the Thai layout's characters.
    QTest::newRow("an EAN-13 under Kedmanee") << typedKeys(QStringLiteral("คคถจจจจจจจๅจ/")) << "8850000000102" << true << false;
    QTest::newRow("Code 128 with Shift and a dash under Kedmanee") << typedKeys(QStringLiteral("ฤฺฉขๅ/-")) << "ABC-123" << true
                                                                 << false;
    QTest::newRow("a US run is as typed") << typedKeys(QStringLiteral("ABC-123")) << "ABC-123" << false << false;
    QTest::newRow("switched to Thai half-way: the digits stay")
        << typedKeys(QStringLiteral("88500จจจจจๅจค")) << "8850000000108" << true << false;
    QTest::newRow("switched half-way with a character both layouts type: either key")
        << typedKeys(QStringLiteral("88500จจจจจๅจ/")) << "8850000000102" << true << true;
    QTest::newRow("only characters both layouts type: either layout's keys")
        << typedKeys(QStringLiteral("//--")) << "//--" << false << true;
    QTest::newRow("a Thai character no Kedmanee key types") << typedKeys(QStringLiteral("คค๏จ")) << "88๏0" << true << true;
    QTest::newRow("a group separator stays for the cleaning")
        << typedKeys(QStringLiteral("ๅจ\x1dๅจ")) << "10\x1d" "10" << true << false;

    // Key positions given: each key is the US key it was, whatever it typed.
    const std::vector<BurstKey> placed{{QStringLiteral("/"), u'2'}, {QStringLiteral("-"), u'3'}, {QStringLiteral("/"), u'2'}};
    QTest::newRow("keys of shared characters, by position") << placed << "232" << false << false;
    const std::vector<BurstKey> thaiPlaced{{QStringLiteral("ฤ"), u'A'}, {QStringLiteral("ข"), u'-'}, {QStringLiteral("ๅ"), u'1'}};
    QTest::newRow("Thai keys, by position") << thaiPlaced << "A-1" << true << false;
    const std::vector<BurstKey> switched{{QStringLiteral("8"), u'8'}, {QStringLiteral("/"), u'/'}, {QStringLiteral("/"), u'2'},
                                         {QStringLiteral("ค"), u'8'}};
    QTest::newRow("switched half-way, by position: no doubt") << switched << "8/28" << true << false;
    const std::vector<BurstKey> keypad{{QString(), u'8'}, {QString(), u'8'}, {QString(), u'5'}, {QStringLiteral("0"), u'0'}};
    QTest::newRow("keypad keys with NumLock off and on") << keypad << "8850" << false << false;
}

void BurstReadingTest::scannerRuns()
{
    QFETCH(std::vector<BurstKey>, keys);
    QFETCH(QString, code);
    QFETCH(bool, thaiLayout);
    QFETCH(bool, uncertain);
    const BurstReading read = BurstKeys::readScannerKeys(keys);
    QCOMPARE(read.code, code);
    QCOMPARE(read.thaiLayout, thaiLayout);
    QCOMPARE(read.uncertain, uncertain);
}

void BurstReadingTest::aPersonsKeysStayAsTyped()
{
    // A buffer of a person's keys (runs of one or two) and a scanner's run after them.
    BurstKeys buffer;
    buffer.add({QStringLiteral("น"), u'o'}, true);
    buffer.add({QStringLiteral("้"), u'h'}, true);
    buffer.add({QStringLiteral("ำ"), u'e'});
    buffer.add({QStringLiteral("ๅ"), u'1'}, true);
    buffer.add({QStringLiteral("/"), u'2'});
    buffer.add({QStringLiteral("-"), u'3'});
    const BurstReading read = buffer.read();
    QCOMPARE(read.code, QStringLiteral("น้ำ123"));
    QVERIFY(read.thaiLayout);
    QCOMPARE(buffer.size(), 6);
}

QTEST_APPLESS_MAIN(BurstReadingTest)
#include "tst_burst_reading.moc"
