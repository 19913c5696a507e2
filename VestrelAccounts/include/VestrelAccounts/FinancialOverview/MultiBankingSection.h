#pragma once
// The list section of the accounts that the customer keeps at other banks: a header, one row per
// account (product icon, name, balance, IBAN in groups of four; a warning above a duplicate or
// a broken connection) leading to its account details, and the total in the contract currency.
#include "VestrelAccounts/FinancialOverview/MultiBankingAccounts.h"
#include "VestrelCore/Models/Amount.h"
#include "reactive/Published.h"
#include "ui/View.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hvk {

class MultiBankingSectionViewModel : public ObservableObject {
public:
    explicit MultiBankingSectionViewModel(std::vector<MultiBankingAccount> accounts);

    Published<std::vector<MultiBankingAccount>> multiBankingAccounts;

    /// The balances in the contract currency added up, in the first account's currency;
    /// none for no accounts.
    std::optional<Amount> totalBalance() const;
};

struct MultiBankingSection {
    std::shared_ptr<MultiBankingSectionViewModel> viewModel;

    bool operator==(const MultiBankingSection&) const = default;
    AnyView body(ViewContext& cx) const;
};

struct MultiBankingAccountItem {
    MultiBankingAccount multiBankingAccount;

    AnyView body(ViewContext& cx) const;
};

/// The IBAN without its blanks, in groups of four.
std::string multiBankingIbanText(std::string_view iban);

} // namespace hvk
