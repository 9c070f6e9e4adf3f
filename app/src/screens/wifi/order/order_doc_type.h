#pragma once

#include <QString>

namespace quelmar {

/**
 * @brief Which kind of order the order screens work on: a sale/issue order or a goods receipt.
 * Carries the kind's code, every text that differs between the kinds, its icon and two flags.
 * Only the two constants exist; screens receive the code as their "docType" argument and look
 * the constant up with byCode().
 */
struct OrderDocType {
    QString code;
    QString title;
    QString cartTitle;
    QString todayTitle;
    QString partnerNoun;
    QString partnerRowLabel;
    QString partnerPlaceholder;
    QString pickPartnerTitle;
    QString partnerRequiredMessage;
    /** Material icon ligature name; drawn in the outlined style. */
    QString icon;
    QString emptyTitle;
    QString emptyHint;
    QString qtyLabel;
    QString priceNote;
    bool needsReceiveLocation = false;
    bool showPrice = false;

    static const OrderDocType &sale();
    static const OrderDocType &receive();
    /** The constant of @p code ("SALE" or "RECEIVE"), or nullptr for any other text. */
    static const OrderDocType *byCode(const QString &code);

    bool isReceive() const { return code == u"RECEIVE"; }

private:
    OrderDocType() = default;
};

} // namespace quelmar
