#pragma once
// `SinglePaymentsModel`: the state behind the pending or the cancelled payments screen: the list,
// the accounts, the search-index rebuild, the search, and the deletion banner that follows a
// successful deletion on the module-wide deletion loader.
#include "VestrelCore/Loading/Provider.h"
#include "VestrelPayments/Lists/AnyPaymentSummary.h"
#include "VestrelPayments/Lists/PaymentsLoaders.h"
#include "VestrelPayments/Lists/PaymentsSearchViewModel.h"
#include "VestrelPayments/Models/Lists/PaymentsListResponses.h"
#include "VestrelPayments/Models/Orders/PaymentStateType.h"
#include "reactive/Published.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace hvk {

class AccountProtocol;

/// A search hit as a list row: the fields the hit has, the rest absent.
PaymentSummary paymentSummaryFromSearchEntry(const PaymentSearchEntry& entry);

class SinglePaymentsModel final : public ObservableObject {
public:
    using OrderIds = std::pair<std::string, std::string>;
    using DeletePaymentProvider = Provider<OrderIds, Void>;
    using AccountList = std::vector<std::shared_ptr<const AccountProtocol>>;
    using AccountsProvider = Provider<bool, AccountList>;

    SinglePaymentsModel(PaymentStateType paymentStateType,
                        std::shared_ptr<DeletePaymentProvider> deletePaymentProvider,
                        PaymentsLoaders loaders = {}, std::shared_ptr<AccountsProvider> accounts = nullptr);
    ~SinglePaymentsModel() override;

    const PaymentStateType paymentStateType;
    const std::shared_ptr<Provider<Void, Void>> paymentsIndexRebuildProvider;
    const std::shared_ptr<PaymentsSearchViewModel> searchViewModel;
    const std::shared_ptr<Provider<PaymentStateType, PaymentsResponse>> provider;
    const std::shared_ptr<AccountsProvider> accountsProvider;
    const std::shared_ptr<DeletePaymentProvider> deletePaymentProvider;
    Published<bool> paymentDeleted{this, false};
    CancellableSet cancellables;

    void loadAll();
    void refresh();
    void commitSearch();
    bool hidesSearch() const;
    bool showsEmptyState() const;
    /// The loaded payments (or, with a query, the hits) grouped by month, ascending.
    std::vector<std::vector<AnyPaymentSummary>> loadedGroups() const;
    std::vector<std::vector<AnyPaymentSummary>> searchGroups() const;
    /// The loaded payments' amounts added up, one sum per currency, in the order the currencies
    /// first appear; empty before the first answer.
    std::vector<Amount> totals() const;
};

} // namespace hvk
