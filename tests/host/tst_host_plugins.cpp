// The host registers every platform service in the expected order, and each one answers.
#include "dialog_answerer.h"
#include "private_session.h"
#include "test_app.h"
#include "url_catcher.h"

#include "plugins/host_plugins.h"

#include "platform/audio_player.h"
#include "platform/camera_scanner.h"
#include "platform/file_panels.h"
#include "platform/file_saver.h"
#include "platform/image_picker.h"
#include "platform/keep_awake.h"
#include "platform/package_info.h"
#include "platform/plugin_registry.h"
#include "platform/preferences.h"
#include "platform/print_service.h"
#include "platform/secure_store.h"
#include "platform/speech_recognition.h"
#include "platform/sqlite_database.h"
#include "platform/text_to_speech.h"
#include "platform/url_launcher.h"

#include <QtTest>

#include <functional>

using namespace quelmar;

namespace {

/** An interface no host registers. */
class UnregisteredService : public PlatformService
{
public:
    // Checked against the registration order to show that no host registered this name.
    static constexpr const char *serviceName = "not_a_host_service";
};

/** How a service answered its probe. */
enum class Answer { answered, notAvailable };

/** Calls one service the way the app does; the dialogs it opens are cancelled. */
using Probe = std::function<Answer(PluginRegistry &registry, const QTemporaryDir &scratch)>;

/** Runs a call that may fail only with one of the codes that mean "this platform has none". */
Answer answerOf(const std::function<void()> &call, const QStringList &notAvailableCodes)
{
    // A PlatformException whose code is listed counts as notAvailable. Any other code is rethrown,
    // so the caller reports it as a failure, and exceptions of other types pass straight through.
    try {
        call();
        return Answer::answered;
    } catch (const PlatformException &e) {
        if (!notAvailableCodes.contains(e.code()))
            throw;
        return Answer::notAvailable;
    }
}

/** A 16-bit mono WAV of a few silent samples. */
QByteArray silentWav()
{
    // 64 zero bytes make 32 silent 16-bit mono samples.
    QByteArray data(64, '\0');
    QByteArray wav("RIFF");
    // Append mode keeps the "RIFF" already in the array. Every number is little-endian, as the WAV
    // format requires.
    QDataStream out(&wav, QIODevice::Append);
    out.setByteOrder(QDataStream::LittleEndian);
    // The RIFF size counts everything after this field: 4 bytes of "WAVE", 24 of fmt chunk and 8
    // of data header, then the data, so 36 + 64 = 100.
    out << quint32(36 + data.size());
    out.writeRawData("WAVEfmt ", 8);
    // This is the 16-byte fmt body: PCM format 1, one channel, 8000 samples per second, a byte
    // rate of 8000 × 2 = 16000, block align 2 and 16 bits per sample.
    out << quint32(16) << quint16(1) << quint16(1) << quint32(8000) << quint32(16000) << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(data.size());
    out.writeRawData(data.constData(), int(data.size()));
    return wav;
}

} // namespace

// Declaring the metatypes lets Probe and Answer sit in QTest data columns and be read back with
// QFETCH.
Q_DECLARE_METATYPE(Probe)
Q_DECLARE_METATYPE(Answer)

class HostPluginsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void registersInTheExpectedOrder();
    void everyServiceAnswers_data();
    void everyServiceAnswers();
    void anUnregisteredServiceIsNotImplemented();
};

void HostPluginsTest::registersInTheExpectedOrder()
{
    PluginRegistry registry;
    registerPlugins(registry);
    const QStringList expected = {
        QStringLiteral("audio"),          QStringLiteral("file_saver"),    QStringLiteral("file_panels"),
        QStringLiteral("text_to_speech"), QStringLiteral("camera_scanner"), QStringLiteral("image_picker"),
        QStringLiteral("package_info"),   QStringLiteral("printing"),      QStringLiteral("preferences"),
        QStringLiteral("secure_store"),   QStringLiteral("speech_recognition"), QStringLiteral("sqlite"),
        QStringLiteral("url_launcher"),   QStringLiteral("keep_awake"),
    };
    // The list must match exactly, order included: all 14 names, with none extra.
    QCOMPARE(registry.registrationOrder(), expected);
}

void HostPluginsTest::everyServiceAnswers_data()
{
    // Each row gives a probe, the answers allowed from it and the exact number of dialogs the
    // probe must open.
    QTest::addColumn<Probe>("probe");
    QTest::addColumn<QList<Answer>>("allowed");
    QTest::addColumn<int>("dialogs");

    const QList<Answer> answers{Answer::answered};
    const QList<Answer> answersWhereItCan{Answer::answered, Answer::notAvailable};
    const QList<Answer> notAvailable{Answer::notAvailable};

    QTest::newRow("audio") << Probe([](PluginRegistry &r, const QTemporaryDir &) {
        // A QVERIFY inside this lambda returns only from the lambda, so answerOf still returns
        // answered. everyServiceAnswers checks for the failure separately.
        return answerOf([&] { QVERIFY(r.service<AudioPlayer>().createClip(silentWav())); },
                        {QStringLiteral("unavailable")});
    }) << answersWhereItCan << 0;
    QTest::newRow("file_saver") << Probe([](PluginRegistry &r, const QTemporaryDir &) {
        const auto saved = TestApp::await(
            r.service<FileSaver>().saveFile("a;b\n", QStringLiteral("stock"), QStringLiteral("csv"), QStringLiteral("text/csv")));
        // The save dialog is cancelled, so an empty result is the expected answer. A saved file
        // would mean the dialog never showed.
        return saved ? Answer::notAvailable : Answer::answered; // cancelled: nothing saved
    }) << answers << 1;
    QTest::newRow("file_panels") << Probe([](PluginRegistry &r, const QTemporaryDir &) {
        FilePanels &panels = r.service<FilePanels>();
        const QStringList opened = TestApp::await(panels.openFiles(FilePanelOptions{}, true));
        const auto saveAt = TestApp::await(panels.savePath(FilePanelOptions{}, QStringLiteral("stock.csv")));
        // Two dialogs open and both are cancelled, so the expected answer is an empty list and no
        // save path.
        return opened.isEmpty() && !saveAt ? Answer::answered : Answer::notAvailable;
    }) << answers << 2;
    QTest::newRow("text_to_speech") << Probe([](PluginRegistry &r, const QTemporaryDir &) {
        return r.service<TextToSpeech>().createVoice() ? Answer::answered : Answer::notAvailable;
    }) << answers << 0;
    QTest::newRow("camera_scanner") << Probe([](PluginRegistry &r, const QTemporaryDir &) {
        auto controller = r.service<CameraScanner>().createController(CameraFacing::Back);
        // stop runs whatever start reported, so the camera is released before the probe returns.
        // Only an Unsupported error counts as not available.
        TestApp::await(controller->start());
        const auto error = controller->error();
        TestApp::await(controller->stop());
        return error && error->kind == CameraScannerError::Kind::Unsupported ? Answer::notAvailable : Answer::answered;
    }) << answersWhereItCan << 0;
    QTest::newRow("image_picker") << Probe([](PluginRegistry &r, const QTemporaryDir &) {
        const auto picked = TestApp::await(r.service<ImagePicker>().pickImage(ImagePicker::Source::library));
        return picked ? Answer::notAvailable : Answer::answered;
    }) << answers << 1;
    QTest::newRow("package_info") << Probe([](PluginRegistry &r, const QTemporaryDir &) {
        const QString version = TestApp::await(r.service<PackageInfo>().version());
        // The version must equal the build's QUELMAR_VERSION macro.
        return version == QStringLiteral(QUELMAR_VERSION) ? Answer::answered : Answer::notAvailable;
    }) << answers << 0;
    QTest::newRow("printing") << Probe([](PluginRegistry &r, const QTemporaryDir &) {
        bool built = false;
        // The dialog is cancelled, so the page callback must never run. Either a print or a built
        // page means the dialog went through.
        const bool printed = TestApp::await(r.service<PrintService>().layoutPdf(
            [&built](const QPageSize &) {
                built = true;
                return QByteArray();
            },
            QStringLiteral("job"), QPageSize(QPageSize::A4)));
        return printed || built ? Answer::notAvailable : Answer::answered;
    }) << answers << 1;
    QTest::newRow("preferences") << Probe([](PluginRegistry &r, const QTemporaryDir &) {
        Preferences &preferences = r.service<Preferences>();
        // A non-ASCII value is written and read back. The key is then removed, so the probe leaves
        // no entry in the settings.
        TestApp::await(preferences.setString(QStringLiteral("probe"), QStringLiteral("ค่า")));
        const auto read = TestApp::await(preferences.getString(QStringLiteral("probe")));
        TestApp::await(preferences.remove(QStringLiteral("probe")));
        return read == QStringLiteral("ค่า") ? Answer::answered : Answer::notAvailable;
    }) << answers << 0;
    QTest::newRow("secure_store") << Probe([](PluginRegistry &r, const QTemporaryDir &) {
        // A key never written must read back as nothing.
        const auto read = TestApp::await(r.service<SecureStore>().read(QStringLiteral("never.written")));
        return read ? Answer::notAvailable : Answer::answered;
    }) << answers << 0;
    QTest::newRow("speech_recognition") << Probe([](PluginRegistry &r, const QTemporaryDir &) {
        SpeechRecognition &speech = r.service<SpeechRecognition>();
        // Only notAvailable is allowed here. A successful initialise returns answered and fails
        // the row; otherwise listen must throw "unavailable".
        if (TestApp::await(speech.initialize([](const QString &) {})))
            return Answer::answered;
        return answerOf([&] { TestApp::await(speech.listen(SpeechListenOptions{}, [](const SpeechResult &) {})); },
                        {QStringLiteral("unavailable")});
    }) << notAvailable << 0;
    QTest::newRow("sqlite") << Probe([](PluginRegistry &r, const QTemporaryDir &scratch) {
        // The database is opened in the scratch directory, so each row starts from a new file that
        // is removed afterwards.
        auto db = TestApp::await(r.service<SqliteDatabase>().open(scratch.filePath(QStringLiteral("probe.db"))));
        const auto rows = TestApp::await(db->query(QStringLiteral("SELECT 1 + 1 AS two"), {}));
        TestApp::await(db->close());
        return rows.size() == 1 && rows.front().value(QStringLiteral("two")).toInt() == 2 ? Answer::answered
                                                                                           : Answer::notAvailable;
    }) << answers << 0;
    QTest::newRow("url_launcher") << Probe([](PluginRegistry &r, const QTemporaryDir &) {
        UrlCatcher catcher(QStringLiteral("quelmar-probe"));
        const QUrl url(QStringLiteral("quelmar-probe://shop/item?code=885"));
        // The launched URL must be caught exactly once and unchanged, query string included.
        const bool opened = TestApp::await(r.service<UrlLauncher>().openUrl(url));
        return opened && catcher.caught == QList<QUrl>{url} ? Answer::answered : Answer::notAvailable;
    }) << answers << 0;
    QTest::newRow("keep_awake") << Probe([](PluginRegistry &r, const QTemporaryDir &) {
        KeepAwake &keepAwake = r.service<KeepAwake>();
        const Answer on = answerOf([&] { TestApp::await(keepAwake.setKeepAwake(true)); }, {QStringLiteral("unsupported")});
        // The hold is released whatever happened, so the probe does not leave the machine held
        // awake. The answer to releasing is ignored.
        answerOf([&] { TestApp::await(keepAwake.setKeepAwake(false)); }, {QStringLiteral("unsupported")});
        return on;
    }) << answersWhereItCan << 0;
}

void HostPluginsTest::everyServiceAnswers()
{
    QFETCH(Probe, probe);
    QFETCH(QList<Answer>, allowed);
    QFETCH(int, dialogs);

    QTemporaryDir scratch;
    // A fresh registry per row means no service state carries over from an earlier probe.
    // DialogAnswerer exists before the probe runs, so every dialog the probe opens gets answered.
    PluginRegistry registry;
    registerPlugins(registry);
    DialogAnswerer answerer;
    Answer answer = Answer::notAvailable;
    try {
        answer = probe(registry, scratch);
    } catch (const PlatformException &e) {
        QFAIL(qPrintable(QStringLiteral("the service failed: ") + QString::fromUtf8(e.what())));
    }
    // A QVERIFY that failed inside a probe lambda only returned from that lambda. This check stops
    // the row before its answer is judged.
    if (QTest::currentTestFailed())
        return;
    const char *said = answer == Answer::answered ? "answers" : "not available";
    // Each platform's actual answer is logged, so a row that may go either way shows which way it
    // went.
    qInfo("%s: %s", QTest::currentDataTag(), said);
    QVERIFY2(allowed.contains(answer), said);
    // The dialog count must match exactly: an extra dialog fails the row just as a missing one
    // does.
    QCOMPARE(answerer.answered.size(), dialogs);
}

void HostPluginsTest::anUnregisteredServiceIsNotImplemented()
{
    PluginRegistry registry;
    registerPlugins(registry);
    QVERIFY(!registry.registrationOrder().contains(QString::fromLatin1(UnregisteredService::serviceName)));
    // find<T>() returns nothing for the unregistered service, while service<T>() throws a
    // PlatformException marked not implemented.
    QVERIFY(!registry.find<UnregisteredService>());
    try {
        registry.service<UnregisteredService>();
        QFAIL("a service the host does not register must answer not implemented");
    } catch (const PlatformException &e) {
        QVERIFY(e.isNotImplemented());
    }
}

int main(int argc, char **argv)
{
    // home is declared before app, so it outlives the application and the whole test run.
    // usePrivateSession is called with it before QApplication is constructed.
    QTemporaryDir home;
    usePrivateSession(home.path());
    QApplication app(argc, argv);
    // Qt builds its default settings and storage locations from these names, so they are set
    // before any probe runs.
    QApplication::setOrganizationName(QStringLiteral("QuelmarTest"));
    QApplication::setApplicationName(QStringLiteral("HostPlugins"));
    HostPluginsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_host_plugins.moc"
