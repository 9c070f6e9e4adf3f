#pragma once

#include "fake_shop_pc.h"

#include <QString>

#include <map>

namespace quelmar {

/** What the fake PC program answers: one of everything, as for a shop with one of each. */
std::map<QString, FakeReply> everyShopAnswer();

/** The quick add page's master data: quick add allowed, no price of its own, one named unit and group. */
FakeReply quickAddMasterAnswer();

/** Installs every answer of everyShopAnswer() on @p pc, so any page loads without a failure. */
void answerEverything(FakeShopPc &pc);

} // namespace quelmar
