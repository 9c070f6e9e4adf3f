#pragma once

#include "app/screen_state.h"

#include <QString>

namespace quelmar {

class AppState;

/** @brief What every cloud call of a signed-in page sends: company e-mail, API key, warehouse code. */
struct CloudCredentials {
    QString email;
    QString apiKey;
    QString warehouseCode;

    /** Read (not watched) from the stored sign-in; each an empty text where it is missing. */
    static CloudCredentials of(const AppState &state);
};

/**
 * @brief Base of the cloud pages' states: a failure shows its own text with the leading
 * "Exception:" taken off (the cloud API's message for a refusal).
 */
class CloudScreenState : public ScreenState
{
    Q_OBJECT

public:
    using ScreenState::ScreenState;

protected:
    QString failureText(const std::exception_ptr &failure, const QString &fallback) const override;
};

} // namespace quelmar
