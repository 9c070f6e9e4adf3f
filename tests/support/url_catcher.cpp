/*
 * While it lives, registers itself as the desktop services' handler for one scheme, so URLs opened
 * with it reach its handle slot.
 */
#include "url_catcher.h"

#include <QDesktopServices>

namespace quelmar {

UrlCatcher::UrlCatcher(const QString &scheme)
    : m_scheme(scheme)
{
    QDesktopServices::setUrlHandler(m_scheme, this, "handle");
}

UrlCatcher::~UrlCatcher()
{
    QDesktopServices::unsetUrlHandler(m_scheme);
}

} // namespace quelmar
