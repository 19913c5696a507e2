#pragma once
// `OverviewAccountItemViewModel` and `OverviewAccountItem`: one account as a row of the
// account choices: icon, name, number and, when asked, the balance at the end of the row or
// on a line below. Replacing the model's account redraws the row.
#include "VestrelCore/Models/AccountProtocol.h"
#include "VestrelCore/Models/Amount.h"
#include "reactive/Published.h"
#include "ui/View.h"

#include <memory>
#include <optional>
#include <string>

namespace hvk {

class OverviewAccountItemViewModel : public ObservableObject {
public:
    enum class AmountAlignment { trailing, bottom };

    OverviewAccountItemViewModel(std::shared_ptr<const AccountProtocol> account, AmountAlignment amountAlignment,
                                 bool showAccountName, bool isSelected, bool showAmount);

    Published<std::shared_ptr<const AccountProtocol>> account;
    bool showAccountName = false;
    bool isSelected = false;
    AmountAlignment amountAlignment = AmountAlignment::trailing;
    bool showAmount = true;
    /// Zero with no currency: what shows without an account.
    const Amount emptyAmount{Decimal(0), ""};

    /// The account's balance; `emptyAmount` without an account.
    Amount amount() const;
    /// The IBAN when the account has one (also an empty one), else its account number; none
    /// without an account.
    std::optional<std::string> accountNumberText() const;
};

struct OverviewAccountItem {
    std::shared_ptr<OverviewAccountItemViewModel> viewModel;
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
