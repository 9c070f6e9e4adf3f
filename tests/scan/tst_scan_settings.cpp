// Stored scanner and voice settings: defaults, the stored forms of the largest quantity,
// and setters that change the value before (and even without) the write.
#include "test_app.h"

#include "core/barcode/barcode_settings.h"
#include "core/voice/voice_qty_settings.h"
#include "platform/preferences.h"

#include <QtTest>

#include <map>

using namespace quelmar;

namespace {

/** Preferences that keep each value's type, as the native stores do; writes can be made to fail. */
class TypedPreferences : public Preferences
{
public:
    // A key that was never written, or that remove erased, comes back as a null QVariant, which is
    // how a load sees "nothing stored". Any other value comes back with the type it was written
    // with, so an int 50 stays an int and is not turned into the text "50".
    QCoro::Task<QVariant> value(QString key) override
    {
        const auto it = values.find(key);
        co_return it == values.end() ? QVariant() : it->second;
    }
    QCoro::Task<> setValue(QString key, QVariant value) override
    {
        // The throw comes before the map is touched, so a failed write leaves the previously
        // stored value (or its absence) as it was.
        if (failWrites)
            throw PlatformException(QStringLiteral("write_failed"), QStringLiteral("disk full"));
        values[key] = value;
        co_return;
    }
    QCoro::Task<> remove(QString key) override
    {
        values.erase(key);
        co_return;
    }

    // Keyed by the settings' preference keys; a test can seed entries here directly before the
    // store is registered.
    std::map<QString, QVariant> values;
    bool failWrites = false;
};

// Called from both init and cleanup, because the settings are process-wide statics that would
// otherwise carry from one test into the next.
void resetToDefaults()
{
    TestApp::resetProcessSettings();
}

// Loads the barcode settings and then the voice settings, one after the other, from the same
// registry.
QCoro::Task<> loadBoth(PluginRegistry &registry)
{
    co_await BarcodeSettings::load(registry);
    co_await VoiceQtySettings::load(registry);
}

} // namespace

class ScanSettingsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { resetToDefaults(); }
    void cleanup() { resetToDefaults(); }

    void nothingStoredGivesTheDefaults();
    void storedValuesAreRead();
    void largestQuantity_data();
    void largestQuantity();
    void settersChangeTheValueFirstAndKeepItWhenTheWriteFails();
};

void ScanSettingsTest::nothingStoredGivesTheDefaults()
{
    TestApp app;
    // Values of an earlier test in memory must not survive a load.
    BarcodeSettings::wedgeEnabled = false;
    // These are non-default values, so the checks below prove that a load with nothing stored
    // writes the defaults back.
    BarcodeSettings::stockCountMaxQty = 5;
    VoiceQtySettings::enabled = true;
    TestApp::await(loadBoth(app.registry()));
    QCOMPARE(BarcodeSettings::wedgeEnabled, true);
    QCOMPARE(BarcodeSettings::hideSoftKeyboard, false);
    QCOMPARE(BarcodeSettings::stockCountMaxQty, 999);
    QCOMPARE(BarcodeSettings::autoAddOneQty, false);
    QCOMPARE(VoiceQtySettings::enabled, false);
    QCOMPARE(VoiceQtySettings::repeatQty, false);
    QCOMPARE(VoiceQtySettings::autoSave, false);
}

void ScanSettingsTest::storedValuesAreRead()
{
    TestApp app;
    app.store(QStringLiteral("scanner_wedge_enabled"), false);
    app.store(QStringLiteral("scanner_hide_soft_keyboard"), true);
    app.store(QStringLiteral("stockcount_auto_increase_qty"), true);
    app.store(QStringLiteral("voice_input_enabled"), true);
    app.store(QStringLiteral("voice_repeat_enabled"), true);
    app.store(QStringLiteral("voice_auto_save_enabled"), true);
    TestApp::await(loadBoth(app.registry()));
    QCOMPARE(BarcodeSettings::wedgeEnabled, false);
    QCOMPARE(BarcodeSettings::hideSoftKeyboard, true);
    QCOMPARE(BarcodeSettings::autoAddOneQty, true);
    QCOMPARE(VoiceQtySettings::enabled, true);
    QCOMPARE(VoiceQtySettings::repeatQty, true);
    QCOMPARE(VoiceQtySettings::autoSave, true);
}

void ScanSettingsTest::largestQuantity_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("expected");
    // Whole numbers load as their value whether they are stored as text, int or qint64. Text with
    // a fraction ("5.5"), text that is not a number, and an absent key all fall back to the
    // default of 999.
    QTest::newRow("text 50") << QVariant(QStringLiteral("50")) << 50;
    QTest::newRow("integer 50") << QVariant(50) << 50;
    QTest::newRow("64-bit integer 50") << QVariant(qint64(50)) << 50;
    QTest::newRow("text 5.5") << QVariant(QStringLiteral("5.5")) << 999;
    QTest::newRow("text that is no number") << QVariant(QStringLiteral("many")) << 999;
    QTest::newRow("absent") << QVariant() << 999;
}

void ScanSettingsTest::largestQuantity()
{
    QFETCH(QVariant, stored);
    QFETCH(int, expected);
    TestApp app;
    auto prefs = std::make_shared<TypedPreferences>();
    // For the absent row nothing is put in the map at all, so the load finds a missing key rather
    // than a stored null.
    if (stored.isValid())
        prefs->values[BarcodeSettings::stockCountMaxQtyKey] = stored;
    // The load in this test reads from this typed store, so the stored value keeps the exact
    // QVariant type the row gives it.
    app.registry().registerService(QStringLiteral("preferences"), prefs);
    TestApp::await(BarcodeSettings::load(app.registry()));
    QCOMPARE(BarcodeSettings::stockCountMaxQty, expected);
}

void ScanSettingsTest::settersChangeTheValueFirstAndKeepItWhenTheWriteFails()
{
    TestApp app;
    auto prefs = std::make_shared<TypedPreferences>();
    app.registry().registerService(QStringLiteral("preferences"), prefs);

    // While writes succeed, each setter stores a bool QVariant under its key.
    TestApp::await(BarcodeSettings::setWedgeEnabled(app.registry(), false));
    TestApp::await(VoiceQtySettings::setRepeatQty(app.registry(), true));
    QCOMPARE(prefs->values[BarcodeSettings::wedgeEnabledKey], QVariant(false));
    QCOMPARE(prefs->values[VoiceQtySettings::repeatQtyKey], QVariant(true));

    // From here on, every setValue throws PlatformException.
    prefs->failWrites = true;
    // Each setter gets its own try block, so the second setter still runs after the first throws.
    // Two throws return 2.
    const auto failing = [](PluginRegistry &registry) -> QCoro::Task<int> {
        int failures = 0;
        try {
            co_await BarcodeSettings::setHideSoftKeyboard(registry, true);
        } catch (const PlatformException &) {
            ++failures;
        }
        try {
            co_await VoiceQtySettings::setAutoSave(registry, true);
        } catch (const PlatformException &) {
            ++failures;
        }
        co_return failures;
    };
    QCOMPARE(TestApp::await(failing(app.registry())), 2);
    // The in-memory value changed even though its write failed, which shows the setter assigns it
    // before writing.
    QCOMPARE(BarcodeSettings::hideSoftKeyboard, true);
    QCOMPARE(VoiceQtySettings::autoSave, true);
}

QTEST_MAIN(ScanSettingsTest)
#include "tst_scan_settings.moc"
