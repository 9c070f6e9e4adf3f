#include "screen_state.h"

#include "app/app_context.h"
#include "app/navigator.h"

#include <stdexcept>

namespace quelmar {

ScreenState::ScreenState(QObject *parent)
    : QObject(parent)
{
}

void ScreenState::attach(AppContext *context)
{
    if (m_context || !context)
        return;
    m_context = context;
    opened();
}

AppContext &ScreenState::context() const
{
    if (!m_context)
        throw std::logic_error("screen state used before it was attached to a run");
    return *m_context;
}

bool ScreenState::isCurrent() const
{
    return m_context && m_context->navigatorPtr() && m_context->navigator().isCurrent(this);
}

void ScreenState::componentComplete()
{
    attach(AppContext::of(this));
}

} // namespace quelmar
