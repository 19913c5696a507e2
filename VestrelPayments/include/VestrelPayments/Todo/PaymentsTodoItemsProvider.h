#pragma once
// The payments entries of the home screen's to-do list: the payments to sign and the payments to
// approve, each with the back-end's count and only while that count is at least 1. The approval
// counter is loaded only for customers with an account eligible for payment approval.
#include "VestrelCore/App/Searchable.h"
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/Models/AccountProtocol.h"
#include "VestrelPayments/Models/Reference/CounterResponse.h"
#include "dispatch/Scheduler.h"
#include "reactive/Published.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace hvk {

class PaymentsTodoItemsProvider final : public ObservableObject {
public:
    using CounterProvider = Provider<Void, CounterResponse>;
    using Accounts = std::vector<std::shared_ptr<const AccountProtocol>>;
    /// Input: the reload flag of the accounts call.
    using AccountsProvider = Provider<bool, Accounts>;
    enum class Kind { approve, sign };

    /// Where the loads go: the container's payments client and the route "//accounts/data"
    /// unless given, delivered on the main queue unless a scheduler is given.
    struct Services {
        std::function<AnyPublisher<CounterResponse, Error>(bool toSign)> counter;
        std::function<AnyPublisher<Accounts, Error>(bool reload)> accounts;
        SchedulerPtr scheduler;
        std::function<double()> now;
    };

    explicit PaymentsTodoItemsProvider(Services services = {});
    ~PaymentsTodoItemsProvider() override;

    /// The one of the process, made on first use.
    static PaymentsTodoItemsProvider& shared();

    const std::shared_ptr<CounterProvider> toApproveCountProvider;
    const std::shared_ptr<CounterProvider> toSignCountProvider;
    const std::shared_ptr<AccountsProvider> accountsProvider;
    Published<std::optional<std::int64_t>> paymentsToSignCounter{this, std::nullopt};
    Published<std::optional<std::int64_t>> paymentsToApproveCounter{this, std::nullopt};

    /// Reloads the accounts and the sign counter; publishes the entries of each kind (empty or
    /// one), at once and on every change of its counter.
    SearchPublisher todoSearch();
    /// The entry of one counter: none below 1; made at `timestamp` (seconds since 1970).
    static SearchResults todoResults(std::optional<std::int64_t> count, Kind kind, double timestamp);

private:
    void bindCounters();

    std::function<double()> now_;
    CancellableSet cancellables_;
};

} // namespace hvk
