// The scan field row and the scanner settings and test dialog, loaded offscreen and driven
// by real key events and clicks.
#include "manual_barcode_clock.h"
#include "transitions.h"
#include "wedge_keys.h"
#include "user_input.h"
#include "test_app.h"

#include "app/screen_state.h"
#include "core/barcode/barcode_input.h"
#include "core/barcode/barcode_settings.h"
#include "screens/scanning/scanning_screen_state.h"
#include "widgets/barcode/scanner_settings_dialog.h"
#include "widgets/barcode/scanner_settings_dialog_state.h"

#include <QDir>
#include <QQuickItem>
#include <QSignalSpy>
#include <QtTest>

#include <optional>

using namespace quelmar;

namespace {

/** A scanning screen's scan field in a view, with its detector and the codes it delivered. */
struct ScanScreen {
    // Members are built in declaration order, so app exists before host is given its context. They
    // are destroyed in reverse order, so host and its loaded row go before detector, which the
    // row's properties point to.
    TestApp app;
    ScreenState screen;
    std::unique_ptr<BarcodeInput> detector;
    QStringList delivered;
    QmlHost host{app.context()};
    QQuickItem *row = nullptr;
    // Kept so a test can wait on the dialog's task after closing the dialog. It is set only by
    // openDialog.
    std::optional<QCoro::Task<>> dialogTask;

    /** @p hideSoftKeyboard as stored for this run (the run starts from the defaults). */
    explicit ScanScreen(bool hideSoftKeyboard = false)
    {
        // Assigned before the field is loaded, so the row starts out with this setting.
        BarcodeSettings::hideSoftKeyboard = hideSoftKeyboard;
        screen.attach(&app.context());
        app.navigator().replaceAll(QStringLiteral("ScanPage"));
        app.navigator().showState(&screen);
        // Every code the detector delivers outside the dialog is added to delivered. The clock is
        // a ManualBarcodeClock rather than a system one.
        detector = BarcodeInput::attach(pagePlaceOf(&screen), nullptr, [this](const BarcodeEvent &c) { delivered << *c.code; },
                                        std::make_unique<ManualBarcodeClock>());
        QVariantMap props;
        props[QStringLiteral("detector")] = QVariant::fromValue(detector.get());
        props[QStringLiteral("hintText")] = QStringLiteral("ยิงหรือพิมพ์บาร์โค้ด");
        row = host.load(QStringLiteral("BarcodeScanField"), props);
    }

    QQuickItem *fieldItem(const char *name) const { return row->findChild<QQuickItem *>(QString::fromLatin1(name)); }

    QObject *openDialog()
    {
        // The task from showScannerSettingsDialog is kept and becomes ready once the dialog
        // closes; the close test waits on exactly that.
        dialogTask.emplace(showScannerSettingsDialog(row, detector.get()));
        // Pressed into only once it is fully open.
        QObject *dialog = nullptr;
        const auto shown = [&] {
            dialog = host.view().contentItem()->findChild<QObject *>(QStringLiteral("scannerSettingsDialog"));
            return dialog && dialog->property("visible").toBool();
        };
        // Polls for up to 5000 ms. On a timeout it records a failure and returns nullptr, so the
        // caller's QVERIFY(dialog) stops the test.
        if (!QTest::qWaitFor(shown, 5000)) {
            QTest::qFail("the scanner settings dialog never showed", __FILE__, __LINE__);
            return nullptr;
        }
        // A dialog that is visible but still animating is also returned as nullptr, so keys and
        // clicks only land on a settled dialog.
        return transitionsEnded(&host.view()) ? dialog : nullptr;
    }

    /** An item of the dialog's visual tree by name. */
    static QQuickItem *inDialog(QObject *dialog, const char *name)
    {
        auto *content = dialog->property("contentItem").value<QQuickItem *>();
        // The search starts at the content item's parent, so items beside the content (for example
        // the buttons) are also found.
        return content ? findItem(content->parentItem(), QString::fromLatin1(name)) : nullptr;
    }

    // Depth-first and pre-order, so the first match found is returned; a null item gives null.
    static QQuickItem *findItem(QQuickItem *item, const QString &name)
    {
        if (!item || item->objectName() == name)
            return item;
        for (QQuickItem *child : item->childItems()) {
            if (QQuickItem *found = findItem(child, name))
                return found;
        }
        return nullptr;
    }

    static ScannerSettingsDialogState *stateOf(QObject *dialog)
    {
        // Returns nullptr when dialogState is unset or holds some other type, because qobject_cast
        // fails on those.
        return qobject_cast<ScannerSettingsDialogState *>(dialog->property("dialogState").value<QObject *>());
    }

    void typeText(const QString &text) { QVERIFY(typeKeys(host.view(), text)); }

    void scan(const QString &code) { QVERIFY(scanKeys(host.view(), code)); }

    /** A scanner's burst and Enter through the Thai layout (no key positions offscreen). */
    void scanThroughThaiLayout(const QString &usKeys)
    {
        // Each US character is pressed as its key on the Thai layout; one Return then ends the
        // burst.
        for (const QChar c : usKeys)
            pressThaiLayoutKey(&host.view(), c);
        QVERIFY(pressKey(host.view(), Qt::Key_Return));
    }

    void click(QQuickItem *item) { QVERIFY(quelmar::click(host.view(), item)); }
};

QStringList codesShown(ScannerSettingsDialogState *state)
{
    // Codes in the model's row order, which the tests show to be newest first.
    QStringList codes;
    for (const ScannerEventRow &row : state->events())
        codes << row.code;
    return codes;
}

} // namespace

class ScannerSettingsDialogTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        // Puts back the two statics these tests change: wedge on and hideSoftKeyboard off.
        BarcodeSettings::wedgeEnabled = true;
        BarcodeSettings::hideSoftKeyboard = false;
    }

    void scanFieldLoadsWithKeyboardAndClearButtons();
    void dialogTakesScansKeepsFiveAndGivesThemBackOnClose();
    void unreadableAndOtherSourcesAreLabelled();
    void aScanThroughTheThaiLayoutShowsItsCodeAndWhy();
    void wedgeSwitchStoresAndTakesEffectAtOnce();
    void screenshotWithFiveEvents();
};

void ScannerSettingsDialogTest::scanFieldLoadsWithKeyboardAndClearButtons()
{
    WarningGuard guard;
    // With hideSoftKeyboard stored as on, the keyboard button shows, and the row does not ask for
    // the keyboard until manualTyping is set.
    ScanScreen s(true);
    QVERIFY2(s.row, qPrintable(s.host.errors().join(u'\n')));
    QVERIFY2(guard.warnings().isEmpty(), qPrintable(guard.warnings().join(u'\n')));

    QQuickItem *field = s.fieldItem("scanField");
    QQuickItem *keyboard = s.fieldItem("keyboardButton");
    QQuickItem *clear = s.fieldItem("clearButton");
    QVERIFY(field->hasActiveFocus());
    QCOMPARE(s.detector->scanField(), field);
    QVERIFY(keyboard->isVisible());
    QVERIFY(!s.row->property("asksForKeyboard").toBool());

    QSignalSpy toggle(s.row, SIGNAL(toggleManualRequested()));
    // The click only emits toggleManualRequested. The test then sets manualTyping itself, standing
    // in for the screen's response.
    s.click(keyboard);
    QCOMPARE(toggle.size(), 1);
    s.row->setProperty("manualTyping", true);
    QVERIFY(!keyboard->isVisible());
    QVERIFY(s.row->property("asksForKeyboard").toBool());

    // The clear button is hidden while the field is empty and appears once it has text.
    QVERIFY(!clear->isVisible());
    s.typeText(QStringLiteral("88"));
    QCOMPARE(field->property("text").toString(), QStringLiteral("88"));
    QVERIFY(clear->isVisible());
    QSignalSpy cleared(s.row, SIGNAL(cleared()));
    s.click(clear);
    QCOMPARE(field->property("text").toString(), QString());
    QCOMPARE(cleared.size(), 1);
    QVERIFY(!clear->isVisible());
    QVERIFY(field->hasActiveFocus());

    // Enter in the field submits what was typed, once.
    s.typeText(QStringLiteral("A1"));
    // Cleared just before Return so that only the Enter submit is counted, and a single "A1" shows
    // it was delivered once.
    s.delivered.clear();
    QVERIFY(pressKey(s.host.view(), Qt::Key_Return));
    QCOMPARE(s.delivered, QStringList{QStringLiteral("A1")});
}

void ScannerSettingsDialogTest::dialogTakesScansKeepsFiveAndGivesThemBackOnClose()
{
    WarningGuard guard;
    ScanScreen s;
    QObject *dialog = s.openDialog();
    QVERIFY(dialog);
    QCOMPARE(s.app.navigator().openOverlays(), 1);
    ScannerSettingsDialogState *state = ScanScreen::stateOf(dialog);
    QVERIFY(state);
    QVERIFY(ScanScreen::inDialog(dialog, "waitingBox"));
    QVERIFY(ScanScreen::inDialog(dialog, "waitingBox")->isVisible());

    // Five scans fill the list to its limit.
    for (int i = 1; i <= 5; ++i)
        s.scan(QStringLiteral("C%1").arg(i));
    // The sixth code goes in at the top and the oldest leaves at the bottom; the rows between stay.
    QSignalSpy resets(state->eventModel(), &QAbstractItemModel::modelReset);
    QSignalSpy inserted(state->eventModel(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(state->eventModel(), &QAbstractItemModel::rowsRemoved);
    s.scan(QStringLiteral("C6"));
    QCOMPARE(codesShown(state), (QStringList{"C6", "C5", "C4", "C3", "C2"}));
    QCOMPARE(resets.size(), 0);
    QCOMPARE(inserted.size(), 1);
    // Argument 1 of rowsInserted and rowsRemoved is the first row. The new row goes in at 0, which
    // pushes C1 from row 4 to row 5, where it is removed. With no reset, the rows in between are
    // kept.
    QCOMPARE(inserted[0][1].toInt(), 0);
    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed[0][1].toInt(), 5);
    // While the dialog is open, scans go to the dialog and none are delivered to the screen.
    QVERIFY(s.delivered.isEmpty());
    QTRY_VERIFY(!ScanScreen::inDialog(dialog, "waitingBox")->isVisible());

    s.click(ScanScreen::inDialog(dialog, "closeButton"));
    QTRY_VERIFY(s.dialogTask->isReady());
    QCOMPARE(s.app.navigator().openOverlays(), 0);
    // Closing the dialog removes its debug listener, so the next scan (C7) is delivered to the
    // screen again.
    QVERIFY(!s.detector->hasDebugListener());
    s.scan(QStringLiteral("C7"));
    QCOMPARE(s.delivered, QStringList{QStringLiteral("C7")});
    QVERIFY2(guard.warnings().isEmpty(), qPrintable(guard.warnings().join(u'\n')));
}

void ScannerSettingsDialogTest::unreadableAndOtherSourcesAreLabelled()
{
    ScanScreen s;
    QObject *dialog = s.openDialog();
    ScannerSettingsDialogState *state = ScanScreen::stateOf(dialog);
    // A key carrying only a control character, followed by Return, makes one scanner row that
    // cannot be read.
    QTest::sendKeyEvent(QTest::Click, &s.host.view(), Qt::Key_unknown, QStringLiteral("\x1d"), Qt::NoModifier);
    QVERIFY(pressKey(s.host.view(), Qt::Key_Return));
    s.detector->feedCameraResult(QStringLiteral("https://example.test/p/1"));
    // submitManual with an empty field adds no row, which is why there are exactly 2 rows.
    s.detector->submitManual(); // the field is empty: nothing

    const auto &rows = state->events();
    QCOMPARE(rows.size(), size_t(2));
    QCOMPARE(rows[0].detail, QStringLiteral("ทาง: กล้อง · ความยาว: 24"));
    QCOMPARE(rows[1].readable, false);
    QCOMPARE(rows[1].code, QStringLiteral("อ่านค่าไม่ได้ (มีแต่อักขระควบคุม)"));
    QCOMPARE(rows[1].detail, QStringLiteral("ทาง: เครื่องยิง · ความยาว: 0"));
    // sourceLabel gives a label for a known source name and returns an unknown name ("nfc")
    // unchanged.
    QCOMPARE(ScannerSettingsDialogState::sourceLabel(QStringLiteral("manual")), QStringLiteral("พิมพ์เอง"));
    QCOMPARE(ScannerSettingsDialogState::sourceLabel(QStringLiteral("nfc")), QStringLiteral("nfc"));
}

void ScannerSettingsDialogTest::aScanThroughTheThaiLayoutShowsItsCodeAndWhy()
{
    ScanScreen s;
    QObject *dialog = s.openDialog();
    QVERIFY(dialog);
    ScannerSettingsDialogState *state = ScanScreen::stateOf(dialog);
    // Three scans go in this order, and rows are newest first, so rows[0] is the 13-digit burst
    // and rows[2] is the "2323" burst.
    s.scanThroughThaiLayout(QStringLiteral("2323"));
    s.scan(QStringLiteral("TH-00042"));
    s.scanThroughThaiLayout(QStringLiteral("8850999320014"));

    const auto &rows = state->events();
    QCOMPARE(rows.size(), size_t(3));
    // Read from the keys, with the line that tells the shop why the code differs from the keyboard's.
    QCOMPARE(rows[0].code, QStringLiteral("8850999320014"));
    QCOMPARE(rows[0].detail, QStringLiteral("ทาง: เครื่องยิง · ความยาว: 13"));
    QCOMPARE(rows[0].layoutNote, ScannerSettingsDialogState::thaiLayoutNote);
    QVERIFY(rows[0].readable && !rows[0].uncertain);
    QCOMPARE(rows[1].code, QStringLiteral("TH-00042"));
    QCOMPARE(rows[1].layoutNote, QString());
    // Keys both layouts type alike: as typed, and the dialog says it may not be the code.
    QCOMPARE(rows[2].code, QStringLiteral("/-/-"));
    QVERIFY(rows[2].uncertain);
    QCOMPARE(rows[2].layoutNote, ScannerSettingsDialogState::uncertainNote);

    QQuickItem *note = nullptr;
    // The assignment sits inside QTRY, so the loop waits until the note item exists and is
    // visible. It shows rows[0]'s note.
    QTRY_VERIFY((note = ScanScreen::inDialog(dialog, "eventLayoutNote")) && note->isVisible());
    QCOMPARE(note->property("text").toString(), ScannerSettingsDialogState::thaiLayoutNote);
    QVERIFY(s.delivered.isEmpty());
}

void ScannerSettingsDialogTest::wedgeSwitchStoresAndTakesEffectAtOnce()
{
    ScanScreen s;
    QObject *dialog = s.openDialog();
    ScannerSettingsDialogState *state = ScanScreen::stateOf(dialog);
    QQuickItem *toggle = ScanScreen::inDialog(dialog, "wedgeToggle");
    QVERIFY(toggle);
    // Clicking the toggle changes the static setting at once; the stored value is written later,
    // so it is checked with QTRY.
    s.click(toggle);
    QVERIFY(!BarcodeSettings::wedgeEnabled);
    // The stored value is read back as its text form.
    QTRY_COMPARE(s.app.stored(BarcodeSettings::wedgeEnabledKey).toString(), QStringLiteral("false"));
    QVERIFY(!state->wedgeEnabled());

    s.scan(QStringLiteral("X1"));
    // With the wedge off, scanned keys add no row to the dialog.
    QVERIFY(state->events().empty());

    state->setHideSoftKeyboard(true);
    QTRY_COMPARE(s.app.stored(BarcodeSettings::hideSoftKeyboardKey).toString(), QStringLiteral("true"));
    // The screen's scan field follows.
    QVERIFY(!s.row->property("asksForKeyboard").toBool());
}

void ScannerSettingsDialogTest::screenshotWithFiveEvents()
{
    ScanScreen s;
    QObject *dialog = s.openDialog();
    // The five events come from different sources: a scanner code, a control-only scan, a camera
    // result, a second scanner code and a manual entry.
    s.scan(QStringLiteral("8850999320014"));
    QTest::sendKeyEvent(QTest::Click, &s.host.view(), Qt::Key_unknown, QStringLiteral("\x1d"), Qt::NoModifier);
    QVERIFY(pressKey(s.host.view(), Qt::Key_Return));
    s.detector->feedCameraResult(QStringLiteral("https://example.test/item/A-1001"));
    s.scan(QStringLiteral("TH-00042"));
    // The text is set on the field directly, and submitManual then submits it as a manual entry.
    s.fieldItem("scanField")->setProperty("text", QStringLiteral("4901234567894"));
    s.detector->submitManual();
    QCOMPARE(ScanScreen::stateOf(dialog)->events().size(), size_t(5));
    // Waits 200 ms so the view settles before the grab.
    s.host.settle(200);

    const QImage shot = s.host.grab();
    QVERIFY(!shot.isNull());
    // The image is saved only when QUELMAR_SCREENSHOT_DIR is set; otherwise the test only checks
    // that the grab produced an image.
    const QString dir = qEnvironmentVariable("QUELMAR_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        QDir().mkpath(dir);
        QVERIFY(shot.save(QDir(dir).filePath(QStringLiteral("ScannerSettingsDialog.png"))));
    }
}

QTEST_MAIN(ScannerSettingsDialogTest)
#include "tst_scanner_settings_dialog.moc"
