#include "cloud_list_screen_state.h"

namespace quelmar {

void CloudListScreenState::_setLoadFailed(bool failed)
{
    // Emits only on a real change.
    if (m_loadFailed == failed)
        return;
    m_loadFailed = failed;
    Q_EMIT loadFailedChanged();
}

} // namespace quelmar
