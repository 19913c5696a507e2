#pragma once
// `PaymentsToAuthoriseViewModel`: the single payments and the standing orders waiting for the
// user's approval, with the accounts that name their debit accounts. Loads start only on reload.
#include "VestrelCore/Loading/Provider.h"
#include "VestrelPayments/Lists/PaymentsLoaders.h"
#include "VestrelPayments/Models/Lists/PaymentsListResponses.h"
#include "foundation/Error.h"
#include "reactive/Published.h"

#include <memory>
#include <optional>
#include <vector>

namespace hvk {

class AccountProtocol;

class PaymentsToAuthoriseViewModel final : public ObservableObject {
public:
    using AccountList = std::vector<std::shared_ptr<const AccountProtocol>>;
    using AccountsProvider = Provider<bool, AccountList>;

    explicit PaymentsToAuthoriseViewModel(PaymentsLoaders loaders = {},
                                          std::shared_ptr<AccountsProvider> accounts = nullptr);
    ~PaymentsToAuthoriseViewModel() override;

    Published<std::shared_ptr<AccountsProvider>> accountsProvider;
    Published<std::optional<Error>> error{this, std::nullopt};
    Published<bool> hasError{this, false};
    Published<bool> isLoading{this, false};
    Published<std::vector<PaymentSummary>> singlePayments{this, {}};
    Published<std::vector<StandingOrderToAuthoriseSummary>> standingOrdersPayments{this, {}};
    CancellableSet cancellables;
    std::shared_ptr<Provider<Void, PaymentsToAuthoriseResponse>> singlePaymentProvider;
    std::shared_ptr<Provider<Void, StandingOrdersToAuthoriseResponse>> standingOrdersProvider;

    void reload();
    bool isEmpty() const;

private:
    void bindLoading(const SchedulerPtr& scheduler);
    void bindErrors(const SchedulerPtr& scheduler);
    void bindOutputs(const SchedulerPtr& scheduler);
};

/// The error intake of the payment screens: `hasError` stays false only when the error before
/// this one was a lost connection; `error` takes the new one. A none changes nothing.
void takeScreenError(Published<std::optional<Error>>& error, Published<bool>& hasError,
                     const std::optional<Error>& incoming);

} // namespace hvk
