#pragma once
// The entries section of the account details: from the account to its transactions, pending
// and scheduled amounts, documents, account details (and a retirement account's pillar 3a
// view), and the stock filter switch of a custody account. Which entries a screen shows
// depends on the kind of account, the contract's overview type and the routes the app serves.
#include "VestrelCore/Configuration/ContractResponse.h"
#include "VestrelCore/Models/AccountType.h"
#include "ui/Binding.h"
#include "ui/View.h"

#include <memory>
#include <optional>
#include <vector>

namespace hvk {

class AccountDetailsViewModel;

enum class AccountDetailsEntry {
    /// Opens the finance manager's transactions sheet.
    transactionsButton,
    transactions,
    pendingAmounts,
    scheduledAmounts,
    documents,
    accountDetails,
    pillar3a,
    stockSwitch,
};

/// What decides the entries.
struct AccountDetailsEntriesInput {
    /// None: no account known (loading, not found, or an account at another bank).
    std::optional<AccountType> accountType;
    std::optional<ContractResponse::FinancialOverviewType> financialOverviewType;
    bool hasActionRoute = false;
    bool contovistaAccountsFailed = false;
    bool documentsHandled = false;
    bool pillar3aHandled = false;
};

/// The entries in the order they are shown.
std::vector<AccountDetailsEntry> accountDetailsEntries(const AccountDetailsEntriesInput& input);

/// The details view model gets the IBAN or depot cell for every kind but the four summaries.
bool ibanDepotCellPresent(AccountType type);

struct AccountDetailsEntries {
    std::shared_ptr<AccountDetailsViewModel> viewModel;
    Binding<bool> allStock;
    Binding<bool> contovistaTransactionsListPresented;

    /// A section without header or footer; reads `AppCore` and `NavigationModel` from the environment.
    AnyView body(ViewContext& cx) const;

    static constexpr const char* transactionsButtonIdentifier = "account_details_transactions_button";
    static constexpr const char* stockSwitchIdentifier = "account_details_stock_switch";
};

} // namespace hvk
