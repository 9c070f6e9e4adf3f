#pragma once

#include <QObject>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

namespace quelmar {

class PluginRegistry;
class SpeechRecognition;
struct SpeechResult;
class TextToSpeechVoice;

/**
 * @brief Says a counted quantity instead of typing it: listens once in Thai, hands on the
 * words and the number they read as, and can speak a quantity back.
 *
 * The count screen creates one and disposes of it when it closes. Each listening round is
 * guarded: a result that arrives late from an earlier round is never handed to a later one.
 */
class VoiceQtyInput : public QObject
{
    Q_OBJECT

public:
    using ErrorHandler = std::function<void(const QString &message)>;
    using WordsHandler = std::function<void(const QString &words)>;
    using NumberHandler = std::function<void(int number)>;

    explicit VoiceQtyInput(PluginRegistry &registry, QObject *parent = nullptr);
    ~VoiceQtyInput() override;

    /** Only the first call initialises; later calls answer as it was left. */
    QCoro::Task<bool> init(ErrorHandler onError);
    /** Completes once listening has started, or at once when it cannot start. A round still
     *  running is ended first, so only the new round's results reach the new handlers. */
    QCoro::Task<> listen(ErrorHandler onError, WordsHandler onWords, NumberHandler onNumber);
    /** Speaks the quantity when the repeat setting is on; failures are only printed. */
    QCoro::Task<> speakQty(int quantity);
    /** Ends the listening round: none of its results is handed on, also one already on its way. */
    QCoro::Task<> stop();
    /** Stops listening, then speaking; no result is handed on afterwards. */
    QCoro::Task<> dispose();
    bool isListening() const;

private:
    static std::function<void(const QString &)> errorForwarder(ErrorHandler onError);
    std::function<void(const SpeechResult &)> resultHandler(quint64 round);
    void handleResult(quint64 round, const QString &recognized, bool isFinal);
    /** Results of the current round are dropped from now on. */
    void endRound();

    SpeechRecognition *m_recognizer = nullptr;
    std::unique_ptr<TextToSpeechVoice> m_voice;
    bool m_initAttempted = false;
    bool m_available = false;

    quint64 m_round = 0;
    WordsHandler m_onWords;
    NumberHandler m_onNumber;
};

} // namespace quelmar
