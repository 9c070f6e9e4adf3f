#include "order_cart_provider.h"

namespace quelmar {

OrderCartNotifier::OrderCartNotifier(QString code, QObject *parent)
    : QObject(parent), m_code(std::move(code))
{
}

void OrderCartNotifier::clear()
{
    m_lineCount = 0;
    Q_EMIT changed();
}

} // namespace quelmar
