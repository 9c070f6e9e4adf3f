#pragma once

class QString;

namespace quelmar {

class HttpClient;

/**
 * Waits until the answers a fake peer has already written have reached the app, and what they
 * set off at once has run: one more request through @p client to @p address (a path the peer
 * does not know, answered 404) comes back only after them. A check that a late answer changes
 * nothing means something only from then on; its own short settle follows.
 */
void answersTakenIn(HttpClient &client, const QString &address);

} // namespace quelmar
