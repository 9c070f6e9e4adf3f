#include "answers_taken_in.h"

#include "network/http_client.h"
#include "test_app.h"

namespace quelmar {

namespace {

QCoro::Task<> sendAndForget(HttpClient &client, HttpRequest request)
{
    try {
        co_await client.send(std::move(request));
    } catch (...) {
        // The answer's arrival is all that counts, whatever it says.
    }
}

} // namespace

void answersTakenIn(HttpClient &client, const QString &address)
{
    HttpRequest request;
    request.path = address;
    TestApp::await(sendAndForget(client, std::move(request)));
}

} // namespace quelmar
