#pragma once

#include "fake_cloud_api.h"
#include "fake_shop_pc.h"
#include "scan_page_window.h"

#include "screens/scanning/scanning_screen_state.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>

namespace quelmar {

/** @brief A scanning page as the tests open it. */
struct ScanPage {
    QString view;
    /** The property of the page's state that names what it shows. */
    QString shown;
    /** The cloud item check: it keeps the latest scan that comes during a lookup. */
    bool cloud = false;
    /** Its arguments (scanPageArgs, or a receipt order's). */
    QVariantMap args;
};

/** The five scanning pages, on both roads, the order page as a sale. */
const QList<ScanPage> &scanPages();
/** The order page as a goods receipt. */
ScanPage receiptOrderPage();

/**
 * @brief The peers a scanning page looks codes up on: they know every code (quick add: none), and
 * while `holding`, or for `answerAfterMs`, each lookup waits until release().
 */
struct ScanPeer {
    FakeShopPc pc;
    FakeCloudApi cloud;
    /** The shop knows none of the codes (quick add makes a new item of one). */
    bool newCodes = false;
    bool holding = false;
    /** Every lookup is answered this long after it came (0: at once). */
    int answerAfterMs = 0;
    QStringList lookedUp;
    QString lastHeld;

    bool listen();
    FakeReply productAnswer(const QString &code) const;
    int held() const;
    /** Answers the lookup waiting, if any. */
    void release();
};

/** @p page in a real window, signed in on @p peer, its detector on the real clock; a null state
 *  when it never showed. */
std::unique_ptr<ScanPageWindow<ScanningScreenState>> openScanPage(TestApp &app, ScanPeer &peer, const ScanPage &page);

} // namespace quelmar

Q_DECLARE_METATYPE(quelmar::ScanPage)
