#include "VestrelAccounts/FinancialOverview/AssetsOwnerSectionViewModel.h"

namespace hvk {

std::vector<std::string> AssetsOwnerSectionViewModel::debitCardAccountIds() const {
    std::vector<std::string> ids;
    ids.reserve(activeNonBlockedNonCreditCards.size() + blockedNonCreditCards.size());
    for (const auto& card : activeNonBlockedNonCreditCards)
        ids.push_back(card->accountId());
    for (const auto& card : blockedNonCreditCards)
        ids.push_back(card->accountId());
    return ids;
}

} // namespace hvk
