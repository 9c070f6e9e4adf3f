#pragma once

class QObject;

namespace quelmar {

/**
 * Waits until nothing under @p root is in a transition: no page stack pushing or popping, no
 * popup, dialog or sheet opening or closing. A test clicks into a page or popup only then, as
 * a user would: items that still slide or grow sit elsewhere than where they end up.
 * False (with a test failure) when something still moves after five seconds.
 */
bool transitionsEnded(QObject *root);

} // namespace quelmar
