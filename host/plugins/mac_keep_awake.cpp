/*
 * Holds at most one IOKit assertion against idle display sleep. setKeepAwake(true) creates it
 * once; setKeepAwake(false) and the destructor release it through _release.
 */
#include "mac_keep_awake.h"

#include "platform/platform_exception.h"

// Without the SDK's unprefixed check() / verify() macros.
#define __ASSERT_MACROS_DEFINE_VERSIONS_WITHOUT_UNDERSCORES 0
#include <IOKit/pwr_mgt/IOPMLib.h>

namespace quelmar {

MacKeepAwake::~MacKeepAwake()
{
    _release();
}

QCoro::Task<> MacKeepAwake::setKeepAwake(bool on)
{
    if (!on) {
        _release();
        co_return;
    }
    // A second switch-on keeps the assertion already held instead of taking another.
    if (m_assertion)
        co_return;
    IOPMAssertionID assertion = kIOPMNullAssertionID;
    const IOReturn result = IOPMAssertionCreateWithName(kIOPMAssertionTypePreventUserIdleDisplaySleep,
                                                        kIOPMAssertionLevelOn, CFSTR("customer display is open"),
                                                        &assertion);
    // On failure nothing is held, and the IOReturn code goes with the exception.
    if (result != kIOReturnSuccess)
        throw PlatformException(QStringLiteral("keep_awake_failed"), QStringLiteral("the display cannot be kept awake"),
                                QStringLiteral("IOPMAssertionCreateWithName: %1").arg(result));
    m_assertion = assertion;
}

void MacKeepAwake::_release()
{
    if (!m_assertion)
        return;
    IOPMAssertionRelease(*m_assertion);
    // Clearing the ID lets a later switch-on create a fresh assertion.
    m_assertion.reset();
}

} // namespace quelmar
