/*
 * Builds the rows that stand for accounts in an owner's section, the row shown while they load,
 * and the details screen behind an account. Rows and details draw on the same section view model:
 * hasDebitCard() looks an account up among its debit card ids, and the details then pick that
 * account's cards out of the same lists. The functions keep no state of their own.
 */
#include "VestrelAccounts/FinancialOverview/AssetsOwnerSectionRows.h"

#include "VestrelAccounts/Details/AccountDetailsView.h"
#include "VestrelAccounts/Details/AccountDetailsViewModel.h"
#include "VestrelAccounts/FinancialOverview/AssetsAccountItem.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "ui/Views.h"

#include <algorithm>
#include <string>

namespace hvk {

namespace {

/// A new row whenever the balance or the category changes, and only then.
std::string rowIdentity(const Account& account) {
    std::string identity = "balance:";
    if (const auto balance = account.balance())
        identity += balance->value.description() + " " + balance->currency;
    identity += "|category:";
    // The "=" tells an empty category from a missing one. Without a balance, no category gives
    // "balance:|category:" and an empty category gives "balance:|category:=".
    if (const auto category = account.category())
        identity += "=" + *category;
    return identity;
}

} // namespace

AnyView overviewLoadingRow() {
    return HStack({.alignment = VAlign::center}, {Spacer(), ProgressView(), Spacer()})
        .accessibilityIdentifier("overview_loading_row");
}

bool hasDebitCard(const Account& account, const AssetsOwnerSectionViewModel& section) {
    // The ids come from active and blocked cards alike, so an account whose one debit card is
    // blocked still counts as having one.
    const auto ids = section.debitCardAccountIds();
    return std::find(ids.begin(), ids.end(), account.id()) != ids.end();
}

AnyView overviewAccountRow(const Account& account, const std::shared_ptr<AssetsOwnerSectionViewModel>& section,
                           std::optional<bool> hideIcon) {
    // The section is dereferenced here and must not be null. An unset hideIcon counts as false.
    return AnyView(AssetsAccountItem{.account = account,
                                     .hasDebitCard = hasDebitCard(account, *section),
                                     .emptyAmount = Amount(Decimal(0), ""),
                                     .hideIcon = hideIcon.value_or(false)})
        .padding(Edges::trailing, 10)
        .id(rowIdentity(account));
}

AssetsOwnerSectionViewModel::Cards cardsOfAccount(const AssetsOwnerSectionViewModel::Cards& cards,
                                                  std::string_view accountId) {
    AssetsOwnerSectionViewModel::Cards result;
    for (const auto& card : cards)
        if (card->accountId() == accountId)
            result.push_back(card);
    return result;
}

std::shared_ptr<AccountDetailsViewModel> overviewAccountDetailsViewModel(const Account& account,
                                                                         const AssetsOwnerSectionViewModel& section) {
    const bool debitCard = hasDebitCard(account, section);
    // hasDebitCard() searches the same two lists that are filtered here, so without a debit card
    // both filters would come out empty and are skipped.
    auto activeCards = debitCard ? cardsOfAccount(section.activeNonBlockedNonCreditCards, account.id())
                                 : AssetsOwnerSectionViewModel::Cards{};
    auto blockedCards = debitCard ? cardsOfAccount(section.blockedNonCreditCards, account.id())
                                  : AssetsOwnerSectionViewModel::Cards{};
    return std::make_shared<AccountDetailsViewModel>(account, std::nullopt, section.contovistaAccounts,
                                                     section.contovistaAccountsHasError, std::move(activeCards),
                                                     std::move(blockedCards), Decimal(0));
}

AnyView overviewAccountDetails(const Account& account, const std::shared_ptr<AssetsOwnerSectionViewModel>& section) {
    // The closure owns a copy of the account and a share of the section, so it can build the
    // details model after the row is gone. The cards are those the section holds when the closure
    // runs.
    return themedListStyle(AccountDetailsView(
        [account, section] { return overviewAccountDetailsViewModel(account, *section); }, false, false));
}

} // namespace hvk
