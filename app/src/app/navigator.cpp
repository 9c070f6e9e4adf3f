/*
 * Holds the page-stack logic that every navigator shares: starting and restarting through the
 * route generator over the stored state, and counting the overlays open above the page.
 */
#include "navigator.h"

namespace quelmar {

Navigator::Navigator(AppState &state, QObject *parent)
    : QObject(parent), m_state(state)
{
}

void Navigator::restart()
{
    const Route route = generateRoute(RouteInputs::from(m_state), restartRouteName);
    replaceAll(route.page, route.args);
    Q_EMIT restarted(route.page);
}

void Navigator::start(const QString &routeName)
{
    const Route route = generateRoute(RouteInputs::from(m_state), routeName);
    replaceAll(route.page, route.args);
}

void Navigator::innerPageDropped(QObject *page)
{
    if (page)
        Q_EMIT pageClosed(page);
}

void Navigator::overlayOpened()
{
    ++m_openOverlays;
    Q_EMIT openOverlaysChanged();
}

void Navigator::overlayClosed()
{
    // An unmatched close leaves the count at zero instead of letting it go negative.
    if (m_openOverlays > 0) {
        --m_openOverlays;
        Q_EMIT openOverlaysChanged();
    }
}

} // namespace quelmar
