#pragma once

#include "models/wifi/wifi_cds_snapshot_model.h"

#include <QObject>

namespace quelmar {

/**
 * @brief One snapshot of the till as the display hands it to its view.
 *
 * An object the display owns rather than a value: the QML engine keeps only a reference to it
 * until it next collects its garbage, never a copy of the sale, so a sale goes the moment a newer
 * snapshot replaces it.
 */
class WifiCdsSnapshotObject : public QObject
{
    Q_OBJECT

public:
    WifiCdsSnapshotObject(WifiCdsSnapshotModel snapshot, QObject *parent)
        : QObject(parent)
        , m_snapshot(std::move(snapshot))
    {
    }

    const WifiCdsSnapshotModel &snapshot() const { return m_snapshot; }

private:
    const WifiCdsSnapshotModel m_snapshot;
};

} // namespace quelmar
