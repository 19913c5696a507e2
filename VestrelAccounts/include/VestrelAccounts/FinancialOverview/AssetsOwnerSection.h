#pragma once
// `AssetsOwnerSection`: one account owner's collapsible section of the financial overview: the
// owner's account groups with their totals, the owner's accounts at other banks, the pillar 3a,
// credit-card, credit-line and single-credit sections the overview built for it. The row
// builders are shared with the pillar 3a details, which list their accounts the same way.
#include "VestrelAccounts/FinancialOverview/AssetsOwnerSectionViewModel.h"
#include "VestrelAccounts/Models/Account.h"
#include "VestrelAccounts/Models/TimeDeposit.h"
#include "VestrelCore/Models/Amount.h"
#include "ui/View.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

class AccountDetailsViewModel;

struct AssetsOwnerSection {
    /// Made by the overview; absent: the section has none.
    std::optional<AnyView> pillar3aSection;
    std::optional<AnyView> creditLinesSection;
    std::optional<AnyView> singleCreditsSection;
    std::shared_ptr<AssetsOwnerSectionViewModel> viewModel;
    /// Initial values only: afterwards the section keeps its own state.
    bool isExpanded = true;
    bool hideAccountPortfolioHeader = false;

    AnyView body(ViewContext& cx) const;

    /// The header of one account group: the title upper-cased, read as `voiceOverLabel`.
    static AnyView groupHeader(const std::string& title, const std::string& voiceOverLabel);
    /// One row per account, then the group's total row when there are two accounts or more.
    static AnyView groupRows(const std::vector<Account>& accounts,
                             const std::shared_ptr<AssetsOwnerSectionViewModel>& viewModel,
                             std::optional<bool> hideIcon);
    /// A link from the account's row to its details.
    static AnyView accountRow(const Account& account,
                              const std::shared_ptr<AssetsOwnerSectionViewModel>& viewModel,
                              std::optional<bool> hideIcon);
    /// A progress indicator in the middle of the row: the only row of a section while it loads.
    static AnyView overviewLoadingRow();
    static AnyView overviewAccountRow(const Account& account, const AssetsOwnerSectionViewModel& viewModel,
                                      std::optional<bool> hideIcon);
    /// A time deposit summary opens its time deposit's details; every other account its details.
    static AnyView rowDestination(const Account& account,
                                  const std::shared_ptr<AssetsOwnerSectionViewModel>& viewModel);
    static AnyView timeDepositDestination(const TimeDeposit& timeDeposit);
    static AnyView overviewAccountDetails(const Account& account,
                                          const std::shared_ptr<AssetsOwnerSectionViewModel>& viewModel);
    static std::shared_ptr<AccountDetailsViewModel>
    overviewAccountDetailsViewModel(const Account& account, const AssetsOwnerSectionViewModel& viewModel);
    /// The cards of `cards` whose account id is exactly `accountId`, in their order.
    static AssetsOwnerSectionViewModel::Cards cardsOfAccount(const AssetsOwnerSectionViewModel::Cards& cards,
                                                             const std::string& accountId);
    /// The sum of the balances in contract currency of the accounts counted in totals; none for
    /// an empty group, a first account without that balance, or balances in several currencies.
    static std::optional<Amount> groupTotal(const std::vector<Account>& accounts);
};

} // namespace hvk
