#pragma once

#include <QObject>
#include <QQmlParserStatus>

namespace quelmar {

class AppContext;

/**
 * @brief Base of the C++ state of a page or widget.
 *
 * A view creates its state as a child; when the view is complete the state finds the
 * run's AppContext through its engine and `opened()` runs. Tests call `attach()` instead.
 */
class ScreenState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)

public:
    explicit ScreenState(QObject *parent = nullptr);

    /** Binds the state to a run and opens it. */
    void attach(AppContext *context);
    AppContext &context() const;
    bool hasContext() const { return m_context != nullptr; }

    /** Whether the page holding this state is the top page with no dialog above it. */
    bool isCurrent() const;

    void classBegin() override {}
    void componentComplete() override;

protected:
    /** Runs once the state knows its run, as the page opens. */
    virtual void opened() {}

private:
    AppContext *m_context = nullptr;
};

} // namespace quelmar
