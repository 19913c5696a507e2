/*
 * Turns the numbers of payments waiting for approval and for signing into to-do search results. A
 * search requests the accounts and reloads the signing count; the approval count is reloaded only
 * once the accounts arrive and include one for payment approval. Answers from both counter
 * providers are copied into two published counters, and the search publisher maps each of these to
 * results. The subscriptions made in the constructor carry this flow, so they must last as long as
 * the object.
 */
#include "VestrelPayments/Todo/PaymentsTodoItemsProvider.h"

#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/App/ToDoItem.h"
#include "VestrelCore/Extensions/AccountListOperations.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "VestrelPayments/Api/VeslApiPaymentsProtocol.h"
#include "di/Container.h"
#include "foundation/Date.h"

#include <utility>

namespace hvk {

namespace todo_items {

using Services = PaymentsTodoItemsProvider::Services;

// A null scheduler leaves the default one of the configuration in place.
template <class P> typename P::Configuration todoConfigurationOn(const SchedulerPtr& scheduler) {
    typename P::Configuration configuration;
    if (scheduler)
        configuration.scheduler = scheduler;
    return configuration;
}

// The toSign flag is fixed per provider: false counts payments to approve, true those to sign.
std::shared_ptr<PaymentsTodoItemsProvider::CounterProvider> makeCounterProvider(const Services& services,
                                                                                bool toSign) {
    using P = PaymentsTodoItemsProvider::CounterProvider;
    return std::make_shared<P>(
        todoConfigurationOn<P>(services.scheduler), [counter = services.counter, toSign](const Void&) {
            // The source is chosen at each load, so the container is asked for the payments API
            // only when a count is needed and no counter function was supplied.
            if (counter)
                return counter(toSign);
            return Container::shared().resolve<VeslApiPaymentsProtocol>()->getCounter(toSign);
        });
}

std::shared_ptr<PaymentsTodoItemsProvider::AccountsProvider> makeAccountsProvider(const Services& services) {
    using P = PaymentsTodoItemsProvider::AccountsProvider;
    // Without a supplied loader the provider works from the accounts data URL, and the scheduler
    // in services is not applied to it.
    if (!services.accounts)
        return std::make_shared<P>(DataURL::Accounts::data());
    return std::make_shared<P>(todoConfigurationOn<P>(services.scheduler),
                               [load = services.accounts](const bool& reload) { return load(reload); });
}

std::optional<std::int64_t> counterOf(const std::optional<CounterResponse>& answer) {
    if (!answer)
        return std::nullopt;
    return answer->counter;
}

} // namespace todo_items
using namespace todo_items;

// Moving services.now out does not disturb the other initialisers, because the helper functions
// never read it.
PaymentsTodoItemsProvider::PaymentsTodoItemsProvider(Services services)
    : toApproveCountProvider(makeCounterProvider(services, false))
    , toSignCountProvider(makeCounterProvider(services, true))
    , accountsProvider(makeAccountsProvider(services))
    , now_(services.now ? std::move(services.now) : [] { return Date::now().timeIntervalSince1970(); }) {
    // The subscription holds the provider weakly, so the stored callback does not keep it alive.
    std::weak_ptr<CounterProvider> approve = toApproveCountProvider;
    accountsProvider->output.publisher()
        .sink([approve](const std::optional<Accounts>& accounts) {
            // With no accounts, or none for approval, no request is made and the approval counter
            // keeps its last value.
            if (!accounts || !containsPaymentApprovalAccount(*accounts))
                return;
            if (auto provider = approve.lock())
                provider->reload(false);
        })
        .store(cancellables_);
    bindCounters();
}

PaymentsTodoItemsProvider::~PaymentsTodoItemsProvider() {
    // The counter callbacks capture this, so they are cancelled before any member is destroyed.
    cancellables_.clear();
}

PaymentsTodoItemsProvider& PaymentsTodoItemsProvider::shared() {
    // Never deleted, so its destructor does not run at exit and code running during static
    // destruction can still use it.
    static auto* const instance = new PaymentsTodoItemsProvider();
    return *instance;
}

void PaymentsTodoItemsProvider::bindCounters() {
    toApproveCountProvider->output.publisher()
        .sink([this](const std::optional<CounterResponse>& answer) {
            paymentsToApproveCounter = counterOf(answer);
        })
        .store(cancellables_);
    toSignCountProvider->output.publisher()
        .sink([this](const std::optional<CounterResponse>& answer) {
            paymentsToSignCounter = counterOf(answer);
        })
        .store(cancellables_);
}

// Starts the loads and returns one stream in which each element covers a single kind: an approval
// count of 3 and a signing count of 1 arrive as two separate results, not one combined list.
SearchPublisher PaymentsTodoItemsProvider::todoSearch() {
    accountsProvider->input = std::optional<bool>(false);
    toSignCountProvider->reload(false);
    // The clock is copied into the callbacks, which therefore need no pointer to this object. It
    // is read when a count is mapped, not when the search starts.
    const auto now = now_;
    return paymentsToApproveCounter.publisher()
        .map([now](const std::optional<std::int64_t>& count) {
            return todoResults(count, Kind::approve, now());
        })
        .merge(paymentsToSignCounter.publisher().map([now](const std::optional<std::int64_t>& count) {
            return todoResults(count, Kind::sign, now());
        }));
}

// Yields at most one item per kind, however many payments wait: a count of 3 gives one item with
// the plural title and numUpdates 3.
SearchResults PaymentsTodoItemsProvider::todoResults(std::optional<std::int64_t> count, Kind kind,
                                                     double timestamp) {
    // An absent, zero or negative count gives an empty list.
    if (!count || *count < 1)
        return {};
    const bool approve = kind == Kind::approve;
    std::string title;
    if (approve)
        title = *count == 1 ? L10n::payment_module_todos_approve_payment_title_singular(1)
                            : L10n::payment_module_todos_approve_payment_title_multiple(*count);
    else
        title = *count == 1 ? L10n::payment_module_todos_clear_payment_title_singular(1)
                            : L10n::payment_module_todos_clear_payment_title_multiple(*count);
    ToDoItem item{.icon = approve ? "Icons/TransactionType/Authorise/Outlined-20"
                                  : "Icons/TransactionType/Out/Outlined-30",
                  .title = std::move(title),
                  .description = std::nullopt,
                  .rank = ToDoItem::Rank::veryHigh,
                  .timestamp = timestamp,
                  .action = approve ? DataURL::Payment::approve() : DataURL::Payment::sign(),
                  .numUpdates = *count,
                  .flagged = false,
                  .provider = "Payments",
                  .dismissible = false};
    return {item.searchResult()};
}

} // namespace hvk
