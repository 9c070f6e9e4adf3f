#pragma once

#include "platform/secure_store.h"

#include <QHash>

namespace quelmar {

/** @brief A secure store that keeps its entries in memory; can be made to fail. */
class InMemorySecureStore : public SecureStore
{
public:
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;

    QHash<QString, QString> entries;
    bool failWrites = false;
};

} // namespace quelmar
