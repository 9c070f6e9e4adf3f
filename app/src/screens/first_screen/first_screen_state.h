#pragma once

#include "app/screen_state.h"
#include "providers/app_mode_provider.h"

#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

namespace quelmar {

/** @brief The mode chooser: shows the version, stores the chosen mode, restarts the navigation. */
class FirstScreenState : public ScreenState
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString version READ version NOTIFY versionChanged)
    Q_PROPERTY(QString versionCaption READ versionCaption NOTIFY versionChanged)

public:
    using ScreenState::ScreenState;

    const QString &version() const { return m_version; }
    /** "Quelmar Mobile Version <v>", or "Quelmar Mobile" while the version is unknown. */
    QString versionCaption() const;

    Q_INVOKABLE void selectWifi() { _select(AppMode::wifi); }
    Q_INVOKABLE void selectCloud() { _select(AppMode::cloud); }

    QCoro::Task<> _loadVersion();
    QCoro::Task<> _select(AppMode mode);

Q_SIGNALS:
    void versionChanged();

protected:
    void opened() override { _loadVersion(); }

private:
    QString m_version;
};

} // namespace quelmar
