#pragma once

#include "app/navigator.h"

#include <QPointer>
#include <QQuickItem>

#include <memory>
#include <vector>

namespace quelmar {

/** @brief Signals once when a pushed page leaves the stack, with the value it popped with. */
class PopWaiter : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    void finish(const QVariant &value);

Q_SIGNALS:
    void finished(QVariant value);

private:
    bool m_done = false;
};

/**
 * @brief The navigator over the root view's StackView.
 *
 * The root view offers three functions, navReplaceAll(url, props), navPush(url, props)
 * and navPop(), that return the page item they showed.
 */
class StackNavigator : public Navigator
{
    Q_OBJECT

public:
    using Navigator::Navigator;
    ~StackNavigator() override;

    Q_INVOKABLE void attachView(QQuickItem *root);

    void replaceAll(const QString &page, const QVariantMap &args = {}) override;
    QCoro::Task<QVariant> push(QString page, QVariantMap args = {}) override;
    void pop(const QVariant &value = {}) override;
    bool isCurrent(const QObject *pageOrChild) const override;
    bool isShown(const QObject *pageOrChild) const override;

    /** The page on top, for tests and screenshots. */
    QQuickItem *currentPage() const;
    int depth() const { return int(m_entries.size()); }

private:
    struct Entry {
        QPointer<QQuickItem> item;
        std::shared_ptr<PopWaiter> waiter;
    };

    QQuickItem *show(const char *function, const QString &page, const QVariantMap &args);

    QPointer<QQuickItem> m_root;
    std::vector<Entry> m_entries;
};

} // namespace quelmar
