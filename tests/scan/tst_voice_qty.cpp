// Thai number words, and voice quantity entry over a scripted recogniser and a recording speaker.
#include "scripted_speech_recognition.h"
#include "test_app.h"

#include "core/voice/thai_number.h"
#include "core/voice/voice_qty_input.h"
#include "core/voice/voice_qty_settings.h"
#include "plugins/qt_text_to_speech.h"
#include "plugins/unavailable_speech_recognition.h"

#include <QTextToSpeech>
#include <QtTest>

using namespace quelmar;

namespace {

/** A run with the scripted recogniser and the recording speaker registered. */
struct VoiceRun {
    // Owns the service registry that every VoiceQtyInput in these tests is built from, so the
    // input sees the scripted recogniser and the recording speaker.
    TestApp app;
    // Kept as shared pointers so the same objects are registered as services and stay reachable
    // here, letting a test script results and read the recorded rounds, stop calls and speaker
    // log.
    std::shared_ptr<ScriptedSpeechRecognition> recognizer = std::make_shared<ScriptedSpeechRecognition>();
    std::shared_ptr<RecordingTextToSpeech> tts = std::make_shared<RecordingTextToSpeech>();
    // errors, words and numbers collect the three listen callbacks in arrival order; they are
    // never cleared, so a second listen on the same run appends to what the first left.
    QStringList errors;
    QStringList words;
    QList<int> numbers;

    VoiceRun()
    {
        // Registered in the constructor, before any test builds its input; the "absent" case later
        // puts a placeholder under the recogniser's name.
        app.registry().registerService(QStringLiteral("speech_recognition"), recognizer);
        app.registry().registerService(QStringLiteral("text_to_speech"), tts);
    }

    void listen(VoiceQtyInput &input)
    {
        // The lambdas are passed in the order error, recognised words, parsed number; all three
        // capture this, so the VoiceRun must outlive anything that can still call them.
        TestApp::await(input.listen([this](const QString &e) { errors << e; },
                                    [this](const QString &w) { words << w; },
                                    [this](int n) { numbers << n; }));
    }
};

/** The code of the failure a call ends with; empty when it succeeds. */
QCoro::Task<QString> failureCode(QCoro::Task<> call)
{
    // Only a PlatformException is turned into its code; any other exception leaves this task
    // unchanged and reaches the awaiting caller.
    try {
        co_await std::move(call);
    } catch (const PlatformException &e) {
        co_return e.code();
    }
    // Reached only when the call finished without throwing, so an empty result means success, as
    // the stop check at the end of hostServicesAnswerWithoutEngines expects.
    co_return QString();
}

} // namespace

class VoiceQtyTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls cleanup after every test function, so the static repeat setting switched on in
    // speaksOnlyWithTheRepeatSetting cannot leak into later tests.
    void cleanup() { VoiceQtySettings::repeatQty = false; }

    void thaiNumbers_data();
    void thaiNumbers();

    void finalResultsGiveWordsAndNumber();
    void lateResultOfAnEarlierRoundIsNotHandedOn_data();
    void lateResultOfAnEarlierRoundIsNotHandedOn();
    void resultAfterStopIsDropped();
    void initialisesOnceAndPassesErrorsOn();
    void unavailableOrFailedRecogniserNeverListens_data();
    void unavailableOrFailedRecogniserNeverListens();
    void speaksOnlyWithTheRepeatSetting();
    void disposeStopsListeningAndSpeaking();
    void hostServicesAnswerWithoutEngines();
};

void VoiceQtyTest::thaiNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("readable");

    // A row without a number is stored as expected 0 and readable false; for example "empty"
    // becomes 0 and false, and thaiNumbers then skips the value check.
    const auto row = [](const char *name, const QString &text, std::optional<int> n) {
        QTest::newRow(name) << text << n.value_or(0) << n.has_value();
    };
    row("Thai digits", QStringLiteral("๑๒"), 12);
    row("minus word and digits", QStringLiteral("ลบ5"), -5);
    row("minus word, blank, word", QStringLiteral("ลบ ห้า"), -5);
    row("signed digits", QStringLiteral("-5"), -5);
    row("blanks around digits", QStringLiteral("  42 "), 42);
    row("ten", QStringLiteral("สิบ"), 10);
    row("fifteen", QStringLiteral("สิบห้า"), 15);
    row("twenty", QStringLiteral("ยี่สิบ"), 20);
    row("twenty-five", QStringLiteral("ยี่สิบห้า"), 25);
    row("twenty-one said with เอ็ด", QStringLiteral("ยี่สิบเอ็ด"), std::nullopt);
    row("hundred", QStringLiteral("ร้อย"), 100);
    row("five hundred fifty", QStringLiteral("ห้าร้อยห้าสิบ"), 550);
    row("one hundred twenty-three", QStringLiteral("หนึ่งร้อยยี่สิบสาม"), 123);
    row("digit before hundred", QStringLiteral("5ร้อย"), std::nullopt);
    row("two thousand five hundred", QStringLiteral("สองพันห้าร้อย"), 2500);
    row("digit before thousand", QStringLiteral("2พัน"), 2000);
    row("Thai digit before thousand", QStringLiteral("๒พันสาม"), 2003);
    row("thousand alone", QStringLiteral("พัน"), std::nullopt);
    row("thousand five", QStringLiteral("พันห้า"), std::nullopt);
    row("ten thousand word", QStringLiteral("หมื่น"), std::nullopt);
    row("decimal", QStringLiteral("1.5"), std::nullopt);
    row("letters", QStringLiteral("abc"), std::nullopt);
    row("empty", QString(), std::nullopt);
    // The minus word with nothing after it is expected to read as 0, not as unreadable.
    row("minus word alone", QStringLiteral("ลบ"), 0);
    row("blank between words", QStringLiteral("ห้า ร้อย"), std::nullopt);
    // Expected 1002: the first thousand plus the following two, with the rest not read.
    row("a second thousand is not read", QStringLiteral("หนึ่งพันสองพันสาม"), 1002);
    // A value beyond the range of int must come back unreadable, not wrapped.
    row("too large for a quantity", QStringLiteral("99999999999"), std::nullopt);
}

void VoiceQtyTest::thaiNumbers()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    QFETCH(bool, readable);
    const std::optional<int> got = parseThaiNumberSmart(text);
    QCOMPARE(got.has_value(), readable);
    // The value is dereferenced only after has_value was checked against readable, so an
    // unreadable row never touches an empty optional.
    if (readable)
        QCOMPARE(*got, expected);
}

void VoiceQtyTest::finalResultsGiveWordsAndNumber()
{
    VoiceRun run;
    VoiceQtyInput input(run.app.registry());
    run.listen(input);
    // One entry in rounds for each listen call, holding the options that call passed to the
    // recogniser.
    QCOMPARE(run.recognizer->rounds.size(), 1);
    const SpeechListenOptions &options = run.recognizer->rounds.first();
    QCOMPARE(options.localeId, QStringLiteral("th-TH"));
    QCOMPARE(options.pauseForMs, 3000);
    QCOMPARE(options.listenForMs, 8000);
    QCOMPARE(options.mode, SpeechListenOptions::Mode::Confirmation);
    QVERIFY(input.isListening());

    // A result passed with false is not final, and nothing may reach the words callback yet.
    run.recognizer->say(QStringLiteral("1,0"), false);
    QVERIFY(run.words.isEmpty());
    // The final result reaches the words callback with its surrounding blanks trimmed and reaches
    // the numbers callback as 1000, with the comma grouping read.
    run.recognizer->say(QStringLiteral(" 1,000 "));
    QCOMPARE(run.words, QStringList{QStringLiteral("1,000")});
    QCOMPARE(run.numbers, QList<int>{1000});

    // The second round reuses the same input and run, so words and numbers keep the first round's
    // entries.
    run.listen(input);
    run.recognizer->say(QStringLiteral("สวัสดี"));
    QCOMPARE(run.words.last(), QStringLiteral("สวัสดี"));
    // Words that are not a number still reach the words callback, but no number is added, so the
    // list keeps only the 1000.
    QCOMPARE(run.numbers.size(), 1);
}

void VoiceQtyTest::lateResultOfAnEarlierRoundIsNotHandedOn_data()
{
    QTest::addColumn<bool>("stopFirst");
    QTest::newRow("stopped, then a new round") << true;
    QTest::newRow("a new round while still listening") << false;
}

void VoiceQtyTest::lateResultOfAnEarlierRoundIsNotHandedOn()
{
    QFETCH(bool, stopFirst);
    VoiceRun run;
    VoiceQtyInput input(run.app.registry());
    run.listen(input);
    // With stopFirst the round is ended explicitly; without it, the second listen has to end the
    // first round itself.
    if (stopFirst)
        TestApp::await(input.stop());
    // Listening again ends the round under way and starts one of its own.
    run.listen(input);
    QCOMPARE(run.recognizer->rounds.size(), 2);
    // In both rows the recogniser is stopped exactly once: by input.stop() in the first, by the
    // second listen in the other.
    QCOMPARE(run.recognizer->stopCalls, 1);
    QVERIFY(input.isListening());
    // A final result for the first round (0) arrives while round 1 is current and must reach
    // neither callback.
    run.recognizer->say(QStringLiteral("ห้า"), true, 0);
    QVERIFY(run.words.isEmpty());
    QVERIFY(run.numbers.isEmpty());
    run.recognizer->say(QStringLiteral("หก"), true, 1);
    QCOMPARE(run.numbers, QList<int>{6});
    // One final result per round: a repeated one is not handed on again.
    run.recognizer->say(QStringLiteral("เจ็ด"), true, 1);
    QCOMPARE(run.numbers, QList<int>{6});
}

void VoiceQtyTest::resultAfterStopIsDropped()
{
    VoiceRun run;
    VoiceQtyInput input(run.app.registry());
    run.listen(input);
    TestApp::await(input.stop());
    QVERIFY(!input.isListening());
    // The recogniser's last result was already on its way when the round was stopped.
    run.recognizer->say(QStringLiteral("สิบสอง"));
    QVERIFY(run.words.isEmpty());
    QVERIFY(run.numbers.isEmpty());
}

void VoiceQtyTest::initialisesOnceAndPassesErrorsOn()
{
    VoiceRun run;
    VoiceQtyInput input(run.app.registry());
    QStringList first;
    // init answers true here, and the speaker is first set to th-TH and then to rate 0.5, in that
    // order.
    QVERIFY(TestApp::await(input.init([&](const QString &e) { first << e; })));
    QCOMPARE(*run.tts->log, (QStringList{QStringLiteral("language th-TH"), QStringLiteral("rate 0.5")}));
    run.listen(input);
    // listen after a successful init does not initialise the recogniser a second time.
    QCOMPARE(run.recognizer->initializeCalls, 1);
    // The first call's error handler stays in force.
    run.recognizer->failWith(QStringLiteral("error_no_match"));
    QCOMPARE(first, QStringList{QStringLiteral("error_no_match")});
    // The error handler given to listen receives nothing while the one from the first init is in
    // force.
    QVERIFY(run.errors.isEmpty());
}

void VoiceQtyTest::unavailableOrFailedRecogniserNeverListens_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("printsFailure");
    // Only the not-available answer is expected without the printed failure message.
    QTest::newRow("recogniser says not available") << "unavailable" << false;
    QTest::newRow("recogniser fails to initialise") << "throws" << true;
    QTest::newRow("speaker cannot take the language") << "language" << true;
    QTest::newRow("no recogniser registered") << "absent" << true;
}

void VoiceQtyTest::unavailableOrFailedRecogniserNeverListens()
{
    QFETCH(QString, how);
    QFETCH(bool, printsFailure);
    VoiceRun run;
    if (how == u"unavailable")
        run.recognizer->available = false;
    else if (how == u"throws")
        run.recognizer->failInitialize = true;
    else if (how == u"language")
        run.tts->failing->append(QStringLiteral("language"));
    else
        run.app.registry().registerPlaceholder(QStringLiteral("speech_recognition"));
    if (printsFailure)
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^VoiceQtyInput init failed: ")));

    VoiceQtyInput input(run.app.registry());
    run.listen(input);
    QVERIFY(run.recognizer->rounds.isEmpty());
    QVERIFY(!input.isListening());
    // Not tried again.
    QVERIFY(!TestApp::await(input.init({})));
    // Every failing case tried initialisation at most once; with no recogniser registered it was
    // never tried.
    QCOMPARE(run.recognizer->initializeCalls, how == u"absent" ? 0 : 1);
}

void VoiceQtyTest::speaksOnlyWithTheRepeatSetting()
{
    VoiceRun run;
    VoiceQtyInput input(run.app.registry());
    // With repeatQty off, as cleanup leaves it, speakQty reaches the speaker not at all.
    TestApp::await(input.speakQty(12));
    QVERIFY(run.tts->log->isEmpty());

    VoiceQtySettings::repeatQty = true;
    TestApp::await(input.speakQty(12));
    // Each spoken quantity is preceded by a stop of the speaker.
    QCOMPARE(*run.tts->log, (QStringList{QStringLiteral("stop"), QStringLiteral("speak 12")}));

    run.tts->failing->append(QStringLiteral("speak"));
    // A failing speak is printed as a debug message rather than thrown, so the await below
    // finishes normally.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^VoiceQtyInput speak failed: ")));
    TestApp::await(input.speakQty(3));
}

void VoiceQtyTest::disposeStopsListeningAndSpeaking()
{
    VoiceRun run;
    VoiceQtyInput input(run.app.registry());
    run.listen(input);
    // Cleared so the log holds only what dispose does, not the language and rate set while
    // listening began.
    run.tts->log->clear();
    TestApp::await(input.dispose());
    QCOMPARE(run.recognizer->stopCalls, 1);
    QCOMPARE(*run.tts->log, QStringList{QStringLiteral("stop")});
    // After dispose, a late final result is dropped, like one arriving after stop.
    run.recognizer->say(QStringLiteral("ห้า"), true, 0);
    QVERIFY(run.words.isEmpty());
}

void VoiceQtyTest::hostServicesAnswerWithoutEngines()
{
    UnavailableSpeechRecognition recognizer;
    QVERIFY(!TestApp::await(recognizer.initialize({})));
    QVERIFY(!recognizer.isListening());

    // This machine may have no speech engine: the voice must then fail clearly, not crash.
    QtTextToSpeech tts;
    auto voice = tts.createVoice();
    // With an engine present the voice would really speak, so the checks below hold only on a
    // machine without one.
    if (!QTextToSpeech::availableEngines().isEmpty())
        QSKIP("a speech engine is installed here");
    QCOMPARE(TestApp::await(failureCode(voice->speak(QStringLiteral("12")))), QStringLiteral("unavailable"));
    QCOMPARE(TestApp::await(failureCode(voice->setLanguage(QStringLiteral("th-TH")))), QStringLiteral("unavailable"));
    // stop is expected to succeed with no engine, which failureCode reports as an empty code.
    QCOMPARE(TestApp::await(failureCode(voice->stop())), QString());
}

// QTEST_MAIN supplies main; the moc include is needed because VoiceQtyTest declares Q_OBJECT
// inside this .cpp file.
QTEST_MAIN(VoiceQtyTest)
#include "tst_voice_qty.moc"
