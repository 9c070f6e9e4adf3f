/*
 * Wraps the platform speech recognizer and text-to-speech voice for entering a count by voice.
 * init() sets both up once for Thai. listen() starts a round numbered by m_round, and the result
 * handler it registers carries that number, so handleResult ignores any result once endRound() has
 * moved the counter on. Each coroutine keeps a QPointer to itself and returns after an await if
 * the object was destroyed meanwhile.
 */
#include "voice_qty_input.h"

#include "core/voice/thai_number.h"
#include "core/voice/voice_qty_settings.h"
#include "platform/plugin_registry.h"
#include "platform/speech_recognition.h"
#include "platform/text_to_speech.h"

#include <QDebug>
#include <QPointer>

namespace quelmar {

namespace {

const QString thaiLocale = QStringLiteral("th-TH");

QString describe(const std::exception &e)
{
    return QString::fromUtf8(e.what());
}

} // namespace

// Either service may be missing from the registry; a null recognizer makes init() report voice
// entry unavailable.
VoiceQtyInput::VoiceQtyInput(PluginRegistry &registry, QObject *parent)
    : QObject(parent)
    , m_recognizer(registry.find<SpeechRecognition>())
{
    if (auto *tts = registry.find<TextToSpeech>())
        m_voice = tts->createVoice();
}

VoiceQtyInput::~VoiceQtyInput() = default;

QCoro::Task<bool> VoiceQtyInput::init(ErrorHandler onError)
{
    if (m_initAttempted)
        co_return m_available;
    // Set before any await, so a call made while this one is still waiting returns m_available,
    // still false, instead of initialising twice.
    m_initAttempted = true;

    QPointer self(this);
    try {
        if (!m_recognizer)
            throw PlatformException::notImplemented(QString::fromLatin1(SpeechRecognition::serviceName));
        // Made outside this coroutine and kept in a local: GCC 12 can destroy a lambda or a
        // temporary of an awaited call twice.
        SpeechRecognition::ErrorHandler forward = errorForwarder(std::move(onError));
        const bool available = co_await m_recognizer->initialize(std::move(forward));
        if (!self)
            co_return false;
        m_available = available;
        // The voice is needed only once recognition works; its absence then throws, is caught
        // below and leaves the input unavailable.
        if (m_available) {
            if (!m_voice)
                throw PlatformException::notImplemented(QString::fromLatin1(TextToSpeech::serviceName));
            co_await m_voice->setLanguage(thaiLocale);
            if (!self)
                co_return false;
            co_await m_voice->setSpeechRate(0.5);
            if (!self)
                co_return false;
        }
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("VoiceQtyInput init failed: ") + describe(e);
        if (!self)
            co_return false;
        m_available = false;
    }
    co_return m_available;
}

QCoro::Task<> VoiceQtyInput::listen(ErrorHandler onError, WordsHandler onWords, NumberHandler onNumber)
{
    QPointer self(this);
    const bool available = co_await init(std::move(onError));
    if (!self || !available || !m_recognizer)
        co_return;
    // A new round replaces one still running; the old round's late results are dropped.
    if (m_recognizer->isListening()) {
        co_await stop();
        if (!self)
            co_return;
    }

    // Each round gets a fresh number, and results tagged with an older one are dropped in
    // handleResult.
    const quint64 round = ++m_round;
    m_onWords = std::move(onWords);
    m_onNumber = std::move(onNumber);

    SpeechListenOptions options;
    options.localeId = thaiLocale;
    options.pauseForMs = 3000;
    options.listenForMs = 8000;
    options.mode = SpeechListenOptions::Mode::Confirmation;
    SpeechRecognition::ResultHandler onResult = resultHandler(round);
    try {
        co_await m_recognizer->listen(options, onResult);
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("VoiceQtyInput listen failed: ") + describe(e);
    }
}

SpeechRecognition::ErrorHandler VoiceQtyInput::errorForwarder(ErrorHandler onError)
{
    return [onError = std::move(onError)](const QString &message) {
        if (onError)
            onError(message);
    };
}

SpeechRecognition::ResultHandler VoiceQtyInput::resultHandler(quint64 round)
{
    QPointer self(this);
    return [self, round](const SpeechResult &result) {
        if (self)
            self->handleResult(round, result.recognizedWords, result.finalResult);
    };
}

void VoiceQtyInput::handleResult(quint64 round, const QString &recognized, bool isFinal)
{
    // Partial results are ignored. The first final result of the current round ends it, so a
    // second final result meets a newer round number and is dropped.
    if (round != m_round || !isFinal)
        return;
    const QString words = recognized.trimmed();
    // One final result per round; taken out first, since a handler may start the next round.
    const WordsHandler onWords = std::move(m_onWords);
    const NumberHandler onNumber = std::move(m_onNumber);
    endRound();
    if (onWords)
        onWords(words);
    // Commas are removed first, so a recognised "1,200" parses as 1200. Words that read as no
    // number reach onWords only.
    if (const auto number = parseThaiNumberSmart(QString(words).remove(u','))) {
        if (onNumber)
            onNumber(*number);
    }
}

QCoro::Task<> VoiceQtyInput::speakQty(int quantity)
{
    if (!VoiceQtySettings::repeatQty)
        co_return;
    QPointer self(this);
    try {
        if (!m_voice)
            throw PlatformException::notImplemented(QString::fromLatin1(TextToSpeech::serviceName));
        // Stops any speech in progress before speaking, so a new quantity cuts off the previous
        // one.
        co_await m_voice->stop();
        if (!self)
            co_return;
        co_await m_voice->speak(QString::number(quantity));
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("VoiceQtyInput speak failed: ") + describe(e);
    }
}

void VoiceQtyInput::endRound()
{
    // Bumping the counter is what invalidates the old round, since its result handler still holds
    // the previous number.
    ++m_round;
    m_onWords = nullptr;
    m_onNumber = nullptr;
}

QCoro::Task<> VoiceQtyInput::stop()
{
    // The round ends before the recognizer is awaited, so a result arriving during that wait is
    // already dropped.
    endRound();
    if (m_recognizer && m_recognizer->isListening())
        co_await m_recognizer->stop();
}

QCoro::Task<> VoiceQtyInput::dispose()
{
    QPointer self(this);
    co_await stop();
    if (!self || !m_voice)
        co_return;
    try {
        co_await m_voice->stop();
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("VoiceQtyInput speak failed: ") + describe(e);
    }
}

bool VoiceQtyInput::isListening() const
{
    return m_recognizer && m_recognizer->isListening();
}

} // namespace quelmar
