/*
 * Maps the failure of a cloud call to the text the user sees. cloudFailureText rethrows the stored
 * exception and sorts it by type: a cloud refusal shows its own text, a transport failure goes to
 * cloudTransportText, which maps its kind, and an unreadable answer gets a fixed text. Everything
 * else gets the caller's fallback. Technical details go only to qDebug.
 */
#include "cloud_failure_text.h"

#include "models/json_model.h"
#include "network/http_client.h"
#include "network/services/network_service.h"

#include <QDebug>

namespace quelmar {

QString cloudTransportText(const HttpException &failure, const QString &fallback)
{
    using Kind = HttpException::Kind;
    switch (failure.kind()) {
    case Kind::connectionTimeout:
    case Kind::connectionError:
        return CloudFailureTexts::connectFailed;
    case Kind::sendTimeout:
    case Kind::receiveTimeout:
        return CloudFailureTexts::tooSlow;
    case Kind::badCertificate:
        return CloudFailureTexts::badCertificate;
    case Kind::badResponse:
        // A failure that carries a status adds it, e.g. 503 gives the badResponse text followed by
        // " (503)".
        if (const auto status = failure.status())
            return CloudFailureTexts::badResponse + QStringLiteral(" (%1)").arg(*status);
        return CloudFailureTexts::badResponse;
    case Kind::cancelled:
    // Cancelled and unknown failures fall through to the caller's fallback.
    case Kind::unknown:
        break;
    }
    return fallback;
}

QString cloudFailureText(const std::exception_ptr &failure, const QString &fallback)
{
    try {
        // Handler order matters: HttpException derives from std::exception, so the specific
        // handlers must stay ahead of the std::exception one.
        std::rethrow_exception(failure);
    } catch (const CloudApiException &e) {
        // A refusal with a blank message uses the fallback; otherwise what() gives "Exception: "
        // followed by the message.
        if (e.message().trimmed().isEmpty())
            return fallback;
        return QString::fromUtf8(e.what());
    } catch (const HttpException &e) {
        qDebug() << "cloud call failed:" << e.what();
        return cloudTransportText(e, fallback);
    } catch (const JsonReadError &e) {
        qDebug() << "cloud answer not read:" << e.what();
        return CloudFailureTexts::unreadable;
    } catch (const std::exception &e) {
        qDebug() << "cloud call failed:" << e.what();
    } catch (...) {
        qDebug() << "cloud call failed";
    }
    return fallback;
}

} // namespace quelmar
