#pragma once
// The pieces of an owner section that belong to the account details: the loading row, the
// account row and the account-details screen made from what the section already holds.
#include "VestrelAccounts/FinancialOverview/AssetsOwnerSectionViewModel.h"
#include "VestrelAccounts/Models/Account.h"
#include "ui/View.h"

#include <memory>
#include <optional>
#include <string_view>

namespace hvk {

class AccountDetailsViewModel;

/// A centred progress indicator, the only row of a section while it loads.
AnyView overviewLoadingRow();
/// Rebuilt afresh when the account's balance or category changes.
AnyView overviewAccountRow(const Account& account, const std::shared_ptr<AssetsOwnerSectionViewModel>& section,
                           std::optional<bool> hideIcon);
/// The account details of `account`, showing it and its section's cards without loading them.
AnyView overviewAccountDetails(const Account& account, const std::shared_ptr<AssetsOwnerSectionViewModel>& section);
std::shared_ptr<AccountDetailsViewModel>
overviewAccountDetailsViewModel(const Account& account, const AssetsOwnerSectionViewModel& section);
/// The cards of `cards` whose account id is exactly `accountId`, in their order.
AssetsOwnerSectionViewModel::Cards cardsOfAccount(const AssetsOwnerSectionViewModel::Cards& cards,
                                                  std::string_view accountId);
/// Whether a card of the section that is no credit card belongs to the account.
bool hasDebitCard(const Account& account, const AssetsOwnerSectionViewModel& section);

} // namespace hvk
